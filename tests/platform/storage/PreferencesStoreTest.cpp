#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>

#include "platform/storage/FailingVfs.h"
#include "platform/storage/PreferenceSamples.h"
#include "platform/storage/PreferencesStore.h"
#include "platform/storage/TempFolder.h"
#include "support/TestEngine.h"

namespace tidora {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class PreferencesStoreTest : public test::EngineTest {
protected:
    fs::path DbPath() const { return folder.Path() / PreferencesStore::FILE_NAME; }
    fs::path AsidePath(int counter) const {
        return folder.Path() / ("preferences.db.corrupt-" + std::to_string(counter));
    }

    test::TempFolder folder;
};

TEST_F(PreferencesStoreTest, ValuesSurviveReopenInAFolderItCreates) {
    const fs::path nested = folder.Path() / "made" / "on open";
    {
        PreferencesStore store(nested);
        ASSERT_TRUE(store.IsPersistent());
        EXPECT_EQ(store.FilePath(), nested / "preferences.db");
        test::PutSamples(store);
        store.SetInt("replaced", 1);
        store.SetString("replaced", "now a string");
        store.SetInt("deleted", 3);
        store.DeleteKey("deleted");
    }
    {
        PreferencesStore store(nested);
        test::ExpectSamples(store);
        EXPECT_EQ(store.GetString("replaced"), "now a string");
        EXPECT_FALSE(store.HasKey("deleted"));
        store.DeleteAll();
        store.SetFloat("after.delete.all", 0.25f);
        store.Flush();
        // The log is folded into the main file: the main file alone holds everything.
        EXPECT_EQ(fs::file_size(nested / "preferences.db-wal"), 0u);
    }
    PreferencesStore store(nested);
    EXPECT_FALSE(store.HasKey("large"));
    EXPECT_EQ(store.GetFloat("after.delete.all"), 0.25f);
    EXPECT_EQ(log.Count(LogSeverity::Error), 0u);
    EXPECT_EQ(log.Count(LogSeverity::Warning), 0u);
}

// Ways a preferences file turns out to be unusable. Each writes the damage at `path`.
struct Damage {
    const char* name;
    std::function<void(const fs::path& path)> make;
};

void MakeGarbage(const fs::path& path) {
    std::string bytes;
    for (int i = 0; i < 5000; ++i) {
        bytes.push_back(static_cast<char>((i * 37 + 11) % 251));
    }
    WriteBytes(path, bytes);
}

void MakeTruncatedDatabase(const fs::path& path) {
    {
        PreferencesStore store(path.parent_path());
        for (int i = 0; i < 40; ++i) {
            store.SetString("document." + std::to_string(i),
                            std::string(4000, static_cast<char>('a' + i % 26)));
        }
        store.Flush();
    }
    fs::resize_file(path, fs::file_size(path) / 2);
}

void MakeFolder(const fs::path& path) {
    fs::create_directory(path);
    WriteBytes(path / "inside", "kept");
}

// A sound database that belongs to something else: its `prefs` table has another shape.
void MakeForeignDatabase(const fs::path& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE prefs (name TEXT); INSERT INTO prefs VALUES ('other')", nullptr, nullptr,
                 nullptr);
    sqlite3_close(db);
}

TEST_F(PreferencesStoreTest, DamagedFileIsMovedAsideAndAFreshStoreIsUsed) {
    const Damage damages[] = {
        {"garbage bytes", MakeGarbage},
        {"truncated database", MakeTruncatedDatabase},
        {"folder in its place", MakeFolder},
        {"database of another shape", MakeForeignDatabase},
    };
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.name);
        test::TempFolder place;
        const fs::path db = place.Path() / PreferencesStore::FILE_NAME;
        // Twice, so that the second copy takes the next free name and the first stays intact.
        for (int counter = 1; counter <= 2; ++counter) {
            fs::remove_all(db);
            damage.make(db);
            const bool isFile = fs::is_regular_file(db);
            const std::string original = isFile ? ReadBytes(db) : std::string();
            log.Clear();

            PreferencesStore store(place.Path());
            EXPECT_EQ(log.Count(LogSeverity::Error), 1u);
            EXPECT_EQ(log.Count(LogSeverity::Error, "moved it to"), 1u);
            const fs::path aside = place.Path() / ("preferences.db.corrupt-" + std::to_string(counter));
            ASSERT_TRUE(fs::exists(aside));
            if (isFile) {
                EXPECT_TRUE(ReadBytes(aside) == original) << "the copy differs from the damaged file";
            } else {
                EXPECT_EQ(ReadBytes(aside / "inside"), "kept");
            }
            EXPECT_TRUE(store.IsPersistent());
            EXPECT_FALSE(store.HasKey("document.0"));
            store.SetInt("after", counter);
            EXPECT_EQ(store.GetInt("after"), counter);
            EXPECT_EQ(log.Count(LogSeverity::Error), 1u);
        }
        EXPECT_TRUE(fs::exists(place.Path() / "preferences.db.corrupt-1"));
        log.Clear();
        PreferencesStore reopened(place.Path());
        EXPECT_EQ(reopened.GetInt("after"), 2);
        EXPECT_EQ(log.Count(LogSeverity::Error), 0u);
    }
}

// SQLite treats an empty file as an empty database; it is what a run killed right after creating
// the file leaves behind, so it is opened, not reported.
TEST_F(PreferencesStoreTest, ZeroLengthFileIsAnEmptyStore) {
    WriteBytes(DbPath(), "");
    {
        PreferencesStore store(folder.Path());
        EXPECT_TRUE(store.IsPersistent());
        store.SetInt("level", 2);
    }
    PreferencesStore store(folder.Path());
    EXPECT_EQ(store.GetInt("level"), 2);
    EXPECT_FALSE(fs::exists(AsidePath(1)));
    EXPECT_EQ(log.Count(LogSeverity::Error), 0u);
}

TEST_F(PreferencesStoreTest, FailedWritesAreLoggedAndTheRunKeepsTheNewValues) {
    test::FailingVfs vfs;
    {
        PreferencesStore store(folder.Path(), test::FailingVfs::NAME);
        store.SetInt("level", 1);
        store.SetString("kept", "on disk");
        ASSERT_EQ(log.Count(LogSeverity::Error), 0u);

        vfs.SetWritesFail(true);
        store.SetInt("level", 2);
        store.SetString("new", "only in memory");
        store.DeleteKey("kept");
        EXPECT_EQ(log.Count(LogSeverity::Error), 3u);
        EXPECT_EQ(log.Count(LogSeverity::Error, "'level'"), 1u);
        EXPECT_EQ(log.Count(LogSeverity::Error, "'new'"), 1u);
        EXPECT_EQ(log.Count(LogSeverity::Error, "'kept'"), 1u);
        EXPECT_EQ(log.Count(LogSeverity::Error, "only in memory"), 0u);  // values stay out of the log
        EXPECT_EQ(store.GetInt("level"), 2);
        EXPECT_EQ(store.GetString("new"), "only in memory");
        EXPECT_FALSE(store.HasKey("kept"));

        // Once the disk has room again the next save of a key stores it.
        vfs.SetWritesFail(false);
        store.SetString("new", "stored later");
    }
    log.Clear();
    PreferencesStore store(folder.Path());
    EXPECT_EQ(store.GetInt("level"), 1);
    EXPECT_EQ(store.GetString("kept"), "on disk");
    EXPECT_EQ(store.GetString("new"), "stored later");
    EXPECT_FALSE(fs::exists(AsidePath(1)));
    EXPECT_EQ(log.Count(LogSeverity::Error), 0u);
}

// Runs in a child process that cannot write the file (root drops to an unprivileged user, since
// root ignores file modes). Reports the first unmet expectation on stderr and exits non-zero.
[[noreturn]] void OpenReadOnlyFileAndWrite(const fs::path& folder) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
        std::fputs("could not drop privileges\n", stderr);
        std::_Exit(2);
    }
    auto fail = [](const char* what) {
        std::fputs(what, stderr);
        std::_Exit(1);
    };
    CaptureLogSink log;
    PreferencesStore store(folder);
    if (store.GetInt("level") != 4 || store.GetString("name") != "kept") {
        fail("stored values not read\n");
    }
    if (log.Count(LogSeverity::Error) != 0) {
        fail("opening logged an error\n");
    }
    store.SetInt("level", 5);
    if (log.Count(LogSeverity::Error, "'level'") != 1) {
        fail("failed write not logged\n");
    }
    if (store.GetInt("level") != 5) {
        fail("new value not kept for the run\n");
    }
    std::_Exit(0);
}

TEST_F(PreferencesStoreTest, ReadOnlyFileIsReadAndFailedWritesAreLogged) {
    {
        PreferencesStore store(folder.Path());
        store.SetInt("level", 4);
        store.SetString("name", "kept");
    }
    fs::permissions(folder.Path(), fs::perms::all);
    fs::permissions(DbPath(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(OpenReadOnlyFileAndWrite(folder.Path()), ::testing::ExitedWithCode(0), "");

    fs::permissions(DbPath(), fs::perms::owner_read | fs::perms::owner_write);
    PreferencesStore store(folder.Path());
    EXPECT_EQ(store.GetInt("level"), 4);
    EXPECT_FALSE(fs::exists(AsidePath(1)));
    EXPECT_EQ(log.Count(LogSeverity::Error), 0u);
}

}  // namespace
}  // namespace tidora
