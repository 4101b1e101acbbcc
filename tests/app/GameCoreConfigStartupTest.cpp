#include <gtest/gtest.h>

#include "app/Application.h"
#include "gamecore/config/GameCoreAnalyticsConfig.h"
#include "gamecore/config/GameCoreConfig.h"
#include "gamecore/levels/LevelMultipliersConfig.h"
#include "gamecore/levels/LevelsConfig.h"
#include "platform/storage/TempFolder.h"

namespace tidora {
namespace {

// The game core's configurations come from content into the application container, and the
// level list's repeat policy keeps its state in the application's preferences.
TEST(GameCoreConfigStartupTest, TheShippedConfigurationsAreBoundAndInjected) {
    Log::SetConsoleEnabled(false);
    test::TempFolder folder;
    ApplicationSettings settings;
    settings.dataDir = folder.Path().string();
    settings.startScene.useVantrelLoadings = false;
    Application app(settings);
    app.Start();
    ASSERT_TRUE(app.Loop().RunUntil([&] { return app.IsStartupFinished(); }, 600));

    DependencyContainer& container = app.ProjectContainer();
    const auto gameCore = container.TryResolve<GameCoreConfig>();
    const auto levels = container.TryResolve<LevelsConfig>();
    ASSERT_NE(gameCore, nullptr);
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels, gameCore->m_levelsConfig);
    EXPECT_NE(container.TryResolve<LevelsConfigAddressable>(), nullptr);
    EXPECT_NE(container.TryResolve<LevelMultipliersConfig>(), nullptr);
    EXPECT_NE(container.TryResolve<GameCoreAnalyticsConfig>(), nullptr);

    // An index past the thirty shipped levels is picked by the repeat policy, which remembers it.
    ASSERT_NE(levels->GetLevelConfig(32), nullptr);
    EXPECT_EQ(app.Preferences().GetInt("rrulc.rlll", -1), 32);
    Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace tidora
