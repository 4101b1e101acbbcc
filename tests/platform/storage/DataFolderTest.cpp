/*
 * Checks how the data folder is chosen and how it is made. The choice is tested with a table of
 * environments fed through a lookup function, so the real environment of the test run plays no
 * part in the lookup; creation is tested on real paths inside a temporary folder. Both tests also
 * count log lines captured by the fixture.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "platform/storage/DataFolder.h"
#include "platform/storage/TempFolder.h"
#include "support/TestEngine.h"

namespace tidora {
namespace {

class DataFolderTest : public test::EngineTest {};

TEST_F(DataFolderTest, ResolvesTheGivenFolderElseTheUsersDataFolder) {
    struct Case {
        const char* name;
        std::string explicitFolder;
        std::map<std::string, std::string> environment;
        std::filesystem::path expected;
    };
    const Case cases[] = {
        {"given folder wins", "/saves/here", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/saves/here"},
        {"XDG data home", "", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/xdg/tidora"},
        {"empty XDG data home",
         "",
         {{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}},
         "/home/p/.local/share/tidora"},
        {"relative XDG data home is ignored",
         "",
         {{"XDG_DATA_HOME", "rel"}, {"HOME", "/home/p"}},
         "/home/p/.local/share/tidora"},
        {"home only", "", {{"HOME", "/home/p"}}, "/home/p/.local/share/tidora"},
        {"nothing set", "", {}, "tidora-data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Keeps a variable set to an empty string apart from an unset one: the former yields an
        // empty string, the latter nullopt. The "empty XDG data home" and "home only" cases rely
        // on that difference.
        auto read = [&](std::string_view name) -> std::optional<std::string> {
            auto it = c.environment.find(std::string(name));
            return it == c.environment.end() ? std::nullopt : std::optional<std::string>(it->second);
        };
        EXPECT_EQ(ResolveDataFolder(c.explicitFolder, read), c.expected);
    }
    // The log is not cleared between cases, so this is the total over the whole table.
    EXPECT_EQ(log.Count(LogSeverity::Warning), 1u);  // only the case with neither variable
}

TEST_F(DataFolderTest, EnsureCreatesMissingFoldersAndRefusesAFileInTheWay) {
    test::TempFolder temp;
    const auto nested = temp.Path() / "a" / "b";
    EXPECT_TRUE(EnsureDataFolder(nested));
    EXPECT_TRUE(std::filesystem::is_directory(nested));
    // A folder that already exists counts as success, so the call can be repeated on every start.
    EXPECT_TRUE(EnsureDataFolder(nested));

    const auto file = temp.Path() / "file";
    std::ofstream(file) << "x";
    EXPECT_FALSE(EnsureDataFolder(file));
    // Here the file stands where a parent folder would be needed. Each of the two refusals adds
    // one error to the count below.
    EXPECT_FALSE(EnsureDataFolder(file / "below"));
    EXPECT_EQ(log.Count(LogSeverity::Error), 2u);
}

}  // namespace
}  // namespace tidora
