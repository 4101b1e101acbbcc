/*
 * Holds string tables in two sets, those read from a folder and those set in code, and answers
 * lookups from both. A refresh rebuilds only the file set: it lists the folder, sorts the paths
 * and merges each file into the table of its language. Problems in the content are logged and
 * skipped at the smallest level possible, down to one text, so the rest stays usable.
 */
#include "platform/localization/LanguageSource.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <system_error>

#include "platform/log/Log.h"

namespace tidora {

namespace {

// String tables are small; anything larger is no table.
constexpr uintmax_t MAX_TABLE_BYTES = 8u * 1024u * 1024u;

}  // namespace

StringTableSource::StringTableSource(std::string name, std::filesystem::path folder)
    : m_name(std::move(name)), m_folder(std::move(folder)) {}

void StringTableSource::Refresh() {
    // Cleared before anything can fail, so texts of deleted files do not linger; if the folder
    // cannot be listed, only the tables set in code remain.
    m_fromFiles.clear();
    if (m_folder.empty()) {
        return;
    }
    std::error_code error;
    std::vector<std::filesystem::path> files;
    // The error_code overloads report failure through `error` instead of throwing, so it is tested
    // on each step and once more after the loop.
    for (std::filesystem::directory_iterator it(m_folder, error), end; !error && it != end;
         it.increment(error)) {
        if (it->path().extension() == ".json") {
            files.push_back(it->path());
        }
    }
    if (error) {
        Log::ErrorFormat("Localization folder {0} cannot be read: {1}", m_folder.string(), error.message());
        return;
    }
    // Order matters when two files name the same language: a key in both a.json and b.json ends up
    // with the text from b.json.
    std::sort(files.begin(), files.end());  // directory order differs between systems
    for (const std::filesystem::path& file : files) {
        ReadFile(file);
    }
}

void StringTableSource::ReadFile(const std::filesystem::path& path) {
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > MAX_TABLE_BYTES) {
        Log::ErrorFormat("String table {0} cannot be read", path.string());
        return;
    }
    std::ifstream in(path, std::ios::binary);
    // With exceptions turned off, broken JSON comes back as a discarded value, tested below.
    const nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        Log::ErrorFormat("String table {0} is not a JSON object", path.string());
        return;
    }
    std::string language = path.stem().string();
    if (const auto named = document.find("language"); named != document.end()) {
        if (named->is_string() && !named->get_ref<const std::string&>().empty()) {
            language = named->get<std::string>();
        } else {
            // The file is still read here, under the language taken from its file name.
            Log::ErrorFormat("String table {0} at $.language: expected a language name", path.string());
        }
    }
    const auto strings = document.find("strings");
    if (strings == document.end() || !strings->is_object()) {
        Log::ErrorFormat("String table {0} at $.strings: expected an object of texts", path.string());
        return;
    }
    // Creates the table even when "strings" is empty, so the language still counts as present; an
    // existing table is extended, not replaced.
    Table& table = m_fromFiles[language];
    for (const auto& [key, text] : strings->items()) {
        if (text.is_string()) {
            table[key] = text.get<std::string>();
        } else {
            Log::ErrorFormat("String table {0} at $.strings.{1}: expected a text", path.string(), key);
        }
    }
}

std::vector<std::string> StringTableSource::Languages() const {
    std::vector<std::string> languages;
    for (const Tables* tables : {&m_fromFiles, &m_fromCode}) {
        for (const auto& [language, table] : *tables) {
            if (std::find(languages.begin(), languages.end(), language) == languages.end()) {
                languages.push_back(language);
            }
        }
    }
    return languages;
}

const std::string* StringTableSource::Find(std::string_view language, std::string_view key) const {
    // Tables set in code come first, so they override single keys while the files supply the rest.
    // The returned pointer refers into the map and must not be kept across a refresh or a replaced
    // table.
    for (const Tables* tables : {&m_fromCode, &m_fromFiles}) {
        if (const auto table = tables->find(language); table != tables->end()) {
            if (const auto text = table->second.find(key); text != table->second.end()) {
                return &text->second;
            }
        }
    }
    return nullptr;
}

void StringTableSource::SetTable(std::string language, Table table) {
    // Replaces the whole table of that language; keys of an earlier one are gone.
    m_fromCode[std::move(language)] = std::move(table);
}

}  // namespace tidora
