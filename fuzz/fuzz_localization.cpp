// String tables: a language's table file as the localisation service reads it from its folder.
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "FuzzSupport.h"
#include "platform/localization/LanguageSource.h"

using namespace tidora;

namespace {

// One folder per fuzzing process, holding the one table file each input is written to; removed
// when the process ends.
struct TableFolder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("tidora-fuzz-localization-" + std::to_string(getpid()));
    TableFolder() { std::filesystem::create_directories(path); }
    ~TableFolder() {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
};

const std::filesystem::path& Folder() {
    static const TableFolder folder;
    return folder.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    const std::filesystem::path file = Folder() / "German.json";
    if (std::FILE* out = std::fopen(file.c_str(), "wb")) {
        std::fwrite(data, 1, size, out);
        std::fclose(out);
    }
    StringTableSource source("Localization", Folder());
    source.Refresh();
    for (const std::string& language : source.Languages()) {
        source.Find(language, "loading");
    }
    return 0;
}
