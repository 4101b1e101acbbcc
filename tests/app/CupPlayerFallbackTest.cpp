#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "app/Application.h"
#include "app/MenuPlayer.h"
#include "app/RunRecorder.h"
#include "game/cup/CupController.h"
#include "game/grid/DiscreteGrid.h"
#include "game/grid/DiscreteTransform.h"
#include "game/level/TidoraLevelInfo.h"
#include "game/modes/TetrisMode.h"
#include "gamecore/loading/LevelLoader.h"
#include "platform/log/Log.h"
#include "platform/storage/MemoryPreferences.h"
#include "support/TempPath.h"

namespace tidora {
namespace {

// Plays the first level of `content` with the built-in player for a minute after its cup shows.
void PlayAndCheck(const std::filesystem::path& content) {
    ApplicationSettings settings;
    settings.assetsDir = content.string();
    settings.preferences = std::make_shared<MemoryPreferences>();
    auto app = std::make_unique<Application>(std::move(settings));
    RunRecorder recorder(*app);
    MenuPlayer player(*app);
    app->Start();
    CupController* cup = nullptr;
    ASSERT_TRUE(app->Loop().RunUntil(
        [&] {
            const auto loader = app->ProjectContainer().TryResolve<LevelLoader>();
            auto* level = loader ? dynamic_cast<TidoraLevelInfo*>(loader->CurrentLevel()) : nullptr;
            auto* mode = level ? dynamic_cast<TetrisMode*>(level->CurrentMode()) : nullptr;
            cup = mode ? mode->CurrentCupController() : nullptr;
            return cup != nullptr;
        },
        60 * 60));
    app->Loop().RunFrames(60 * 60);

    // Nine bottles stand on the floor, one in each column; the tenth has no room below the rim
    // and is let go where it was lifted in, on top.
    DiscreteGrid& grid = *cup->Grid();
    EXPECT_EQ(grid.DiscreteTransforms().size(), 10u);
    EXPECT_EQ(player.ItemsPlaced(), 10);
    std::set<std::pair<int, int>> columns;
    size_t onTheFloor = 0;
    size_t overTheRim = 0;
    grid.RecalculateIsOverHeight();
    for (const ObjectRef<DiscreteTransform>& item : grid.DiscreteTransforms()) {
        overTheRim += item->IsOverHeight() ? 1 : 0;
        bool inside = true;
        for (const Vector3Int& cell : item->CurrentCellsPositionIndexes()) {
            inside = inside && cell.y < grid.GridSize().y / 2;
        }
        if (inside) {
            ++onTheFloor;
            columns.insert({item->CurrentCellsPositionIndexes().front().x,
                            item->CurrentCellsPositionIndexes().front().z});
        }
    }
    EXPECT_EQ(onTheFloor, 9u);
    EXPECT_EQ(columns.size(), 9u) << "two bottles share a column";
    EXPECT_EQ(overTheRim, 1u);
    size_t noPlan = 0;
    for (const LogLine& line : recorder.LogLines()) {
        noPlan +=
            line.text.find("Cup player: the solver has no plan for Cup1 (best fill 9 of 10") == 0 ? 1 : 0;
    }
    EXPECT_EQ(noPlan, 1u);
    EXPECT_EQ(player.LevelsCompleted(), 0);
}

// The built-in player on a cup its solver has no plan for: ten three-high bottles for the nine
// columns of the small glass, all ten needed to pass. It says so once and goes on placing each
// bottle where it lands lowest, so the nine columns are filled before anything stands higher.
TEST(CupPlayerFallbackTest, WithoutAPlanEachItemGoesWhereItLandsLowest) {
    Log::SetConsoleEnabled(false);
    const std::filesystem::path folder = test::MakeTempFolder("tidora-cup-player");
    ASSERT_FALSE(folder.empty());
    const std::filesystem::path content = folder / "assets";
    const char* env = std::getenv("TIDORA_ASSETS");
    std::filesystem::copy(env ? env : "assets", content, std::filesystem::copy_options::recursive);
    std::filesystem::copy_file(
        std::filesystem::path(__FILE__).parent_path() / "fixtures/levels/PassMarkOutOfReach.json",
        content / "templates/levels/Level01.json", std::filesystem::copy_options::overwrite_existing);

    PlayAndCheck(content);
    Log::SetConsoleEnabled(true);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tidora
