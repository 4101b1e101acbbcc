#include <gtest/gtest.h>

#include "app/Application.h"
#include "core/modules/ModulesController.h"
#include "game/grid/DiscreteTransformConfig.h"
#include "game/level/GameConfig.h"
#include "platform/storage/TempFolder.h"
#include "support/TestEngine.h"

namespace tidora {
namespace {

class GameModuleTuningTest : public test::EngineTest {};

// The game module's container holds the game's tuning and the items' motion tuning from content:
// a dragged item floats one cell (0.1) above its cells, not the code's default of a whole unit.
TEST_F(GameModuleTuningTest, TheGameModuleBindsTheGameAndItemMotionTuningFromContent) {
    test::TempFolder folder;
    ApplicationSettings settings;
    settings.dataDir = folder.Path().string();
    settings.startScene.useVantrelLoadings = false;
    Application app(settings);
    app.Start();
    ASSERT_TRUE(app.Loop().RunUntil([&] { return app.IsStartupFinished(); }, 600));
    auto controller = app.ProjectContainer().TryResolve<ModulesController>();
    ASSERT_NE(controller, nullptr);
    auto module = controller->Container().TryGetModule("GameCoreModule");
    ASSERT_TRUE(module && module->Container());
    auto motion = module->Container()->TryResolve<DiscreteTransformConfig>();
    ASSERT_NE(motion, nullptr);
    EXPECT_FLOAT_EQ(motion->UpOffset(), 0.1f);
    EXPECT_FLOAT_EQ(motion->LerpSpeed(), 12.0f);
    auto game = module->Container()->TryResolve<GameConfig>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->AllowRotationAfterLevel(), 2);
}

}  // namespace
}  // namespace tidora
