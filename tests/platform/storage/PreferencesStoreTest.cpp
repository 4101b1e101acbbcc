#include <grp.h>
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

// A sound database of another program, without a `prefs` table; in WAL mode, so that merely
// opening it for writing would change its bytes.
void MakeOtherProgramsDatabase(const fs::path& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO "
                 "scores VALUES ('other', 3)",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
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
        {"database of another program", MakeOtherProgramsDatabase},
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

// A full disk: the changes of the run are kept, one error says so, and the first write that works
// again stores all of them, deletions included.
TEST_F(PreferencesStoreTest, ChangesThatCouldNotBeWrittenAreSavedOnceWritingWorksAgain) {
    test::FailingVfs vfs;
    {
        PreferencesStore store(folder.Path(), test::FailingVfs::NAME);
        store.SetInt("level", 1);
        store.SetString("kept", "on disk");
        store.SetString("doomed", "deleted later");
        ASSERT_EQ(log.Count(LogSeverity::Error), 0u);
    }
    {
        vfs.SetWritesFail(true);  // full from the start of the run
        PreferencesStore store(folder.Path(), test::FailingVfs::NAME);
        EXPECT_EQ(store.GetInt("level"), 1) << "the values read are kept";
        store.SetInt("level", 2);
        store.SetString("new", "only in memory");
        store.DeleteKey("doomed");
        EXPECT_EQ(log.Count(LogSeverity::Error), 1u) << "one error for the spell of failures";
        EXPECT_EQ(log.Count(LogSeverity::Error, folder.Path().string()), 1u);
        EXPECT_EQ(log.Count(LogSeverity::Error, "'level'"), 1u);
        EXPECT_EQ(log.Count(LogSeverity::Error, "only in memory"), 0u);  // values stay out of the log
        EXPECT_EQ(store.GetInt("level"), 2);
        EXPECT_EQ(store.GetString("new"), "only in memory");
        EXPECT_FALSE(store.HasKey("doomed"));
        EXPECT_TRUE(store.HasUnsavedChanges());

        // Once the disk has room again the next change stores every change of the run.
        vfs.SetWritesFail(false);
        store.SetString("later", "stored");
        EXPECT_FALSE(store.HasUnsavedChanges());
        EXPECT_EQ(log.Count(LogSeverity::Info, "saved to"), 1u);

        // A second spell is reported again.
        vfs.SetWritesFail(true);
        store.SetInt("level", 3);
        EXPECT_EQ(log.Count(LogSeverity::Error), 2u);
        vfs.SetWritesFail(false);
        store.Flush();
        EXPECT_FALSE(store.HasUnsavedChanges());
    }
    log.Clear();
    PreferencesStore store(folder.Path());
    EXPECT_EQ(store.GetInt("level"), 3);
    EXPECT_EQ(store.GetString("kept"), "on disk");
    EXPECT_EQ(store.GetString("new"), "only in memory");
    EXPECT_EQ(store.GetString("later"), "stored");
    EXPECT_FALSE(store.HasKey("doomed"));
    EXPECT_FALSE(fs::exists(AsidePath(1)));
    EXPECT_EQ(log.Count(LogSeverity::Error), 0u);
}

// Checks made in a child process that runs as an unprivileged user: root ignores file modes, so a
// test run as root drops to "nobody" (65534) and the refusals are real. Reports every unmet
// expectation on stderr and exits non-zero.
class UnprivilegedCheck {
public:
    UnprivilegedCheck() {
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) {
            Fail("could not drop privileges");
        }
        if (geteuid() == 0) {
            Fail("still root: the file modes would not apply");
        }
    }
    void Expect(bool holds, const std::string& what) {
        if (!holds) {
            Fail(what);
        }
    }
    [[noreturn]] void Finish() { std::_Exit(m_failures == 0 ? 0 : 1); }

private:
    void Fail(const std::string& what) {
        std::fprintf(stderr, "unmet: %s\n", what.c_str());
        ++m_failures;
    }
    int m_failures = 0;
};

std::string Describe(const CaptureLogSink& log) {
    std::string text;
    for (const LogLine& line : log.Lines()) {
        text += " [" + line.text + "]";
    }
    return text;
}

// A file that cannot be written, as another user's file or in a read-only folder: the values read
// hold for the run, one error says why, and the file is left exactly as it was.
[[noreturn]] void OpenUnwritableFileAndChangeIt(const fs::path& folder) {
    UnprivilegedCheck check;
    CaptureLogSink log;
    {
        PreferencesStore store(folder);
        check.Expect(store.GetInt("level") == 4 && store.GetString("name") == "kept",
                     "stored values not read:" + Describe(log));
        check.Expect(log.Count(LogSeverity::Error) == 1 &&
                         log.Count(LogSeverity::Error, "can be read but not written") == 1,
                     "one error at open expected:" + Describe(log));
        check.Expect(log.Count(LogSeverity::Error, folder.string()) == 1, "the error names the file");
        store.SetInt("level", 5);
        store.SetString("name", "changed");
        store.Flush();
        check.Expect(store.GetInt("level") == 5 && store.GetString("name") == "changed",
                     "changes not kept for the run");
        check.Expect(store.HasUnsavedChanges(), "changes wait for the file");
        check.Expect(log.Count(LogSeverity::Error) == 1, "failed writes logged again:" + Describe(log));
    }
    check.Expect(!fs::exists(folder / "preferences.db.corrupt-1"), "the file was moved aside");
    check.Finish();
}

// A file that cannot be read at all (mode 000, or root's file after a sudo run): no damage, no
// move, no write; one error with the path and what to do; the run goes on in memory.
[[noreturn]] void OpenUnreadableFile(const fs::path& folder) {
    UnprivilegedCheck check;
    CaptureLogSink log;
    {
        PreferencesStore store(folder);
        check.Expect(!store.IsPersistent(), "store claims to be persistent");
        check.Expect(
            log.Count(LogSeverity::Error) == 1 && log.Count(LogSeverity::Error, "cannot be opened") == 1,
            "one error expected:" + Describe(log));
        check.Expect(log.Count(LogSeverity::Error, folder.string()) == 1 &&
                         log.Count(LogSeverity::Error, "chown") == 1,
                     "the error names the file and what to do:" + Describe(log));
        check.Expect(!store.HasKey("level"), "values appeared from nowhere");
        store.SetInt("level", 9);
        check.Expect(store.GetInt("level") == 9, "the run does not keep its values");
        check.Expect(log.Count(LogSeverity::Error) == 1, "writes were tried:" + Describe(log));
    }
    check.Expect(!fs::exists(folder / "preferences.db.corrupt-1"), "the file was taken for damage");
    check.Finish();
}

TEST_F(PreferencesStoreTest, FilesThisUserMayNotWriteOrReadAreLeftAsTheyAre) {
    constexpr auto READ_ALL = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    constexpr auto FOLDER_READ_ALL =
        READ_ALL | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    struct Case {
        const char* name;
        fs::perms file;
        fs::perms folder;
        void (*check)(const fs::path&);
    };
    const Case cases[] = {
        {"another user's file", READ_ALL, fs::perms::all, OpenUnwritableFileAndChangeIt},
        {"read-only folder", READ_ALL, FOLDER_READ_ALL, OpenUnwritableFileAndChangeIt},
        {"unreadable file", fs::perms::none, fs::perms::all, OpenUnreadableFile},
    };
    GTEST_FLAG_SET(death_test_style, "fast");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder place;
        {
            PreferencesStore store(place.Path());
            store.SetInt("level", 4);
            store.SetString("name", "kept");
        }
        const fs::path db = place.Path() / PreferencesStore::FILE_NAME;
        const std::string before = ReadBytes(db);
        fs::permissions(db, c.file);
        fs::permissions(place.Path(), c.folder);
        EXPECT_EXIT(c.check(place.Path()), ::testing::ExitedWithCode(0), "");

        fs::permissions(place.Path(), fs::perms::all);
        fs::permissions(db, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_TRUE(ReadBytes(db) == before) << "the file was changed";
        EXPECT_FALSE(fs::exists(place.Path() / "preferences.db.corrupt-1"));
        PreferencesStore store(place.Path());
        EXPECT_EQ(store.GetInt("level"), 4);
        EXPECT_EQ(log.Count(LogSeverity::Error), 0u);
    }
}

}  // namespace
}  // namespace tidora
