/*
 * Starts the whole application twice on one data folder and compares what each start finds and
 * leaves behind. Each start builds its own application, runs it until start-up is finished and
 * copies the interesting facts into a plain result. The first application is destroyed before the
 * second is made, so what the second one knows of the first has to come through the folder.
 */
#include <gtest/gtest.h>

#include "app/Application.h"
#include "app/RunRecorder.h"
#include "core/modules/ModulesController.h"
#include "data/StorageKeys.h"
#include "gamecore/GameCoreModule.h"
#include "platform/storage/TempFolder.h"

namespace tidora {
namespace {

// Holds copies only, since the application they were read from is gone once StartOnce returns. The
// defaults stand for a start that got nowhere.
struct StartResult {
    bool finished = false;
    bool justCreate = false;
    std::string stored;
    bool mainModuleShown = false;
    std::vector<std::string> scenes;
    size_t problems = 0;
};

// One real start-up with its saved data in `dataDir`, until the loading screen is hidden.
StartResult StartOnce(const std::string& dataDir) {
    ApplicationSettings settings;
    settings.dataDir = dataDir;
    settings.startScene.useVantrelLoadings = false;
    Application app(settings);
    // Attached before Start() so that log lines from the start-up itself are recorded too.
    RunRecorder recorder(app);
    app.Start();
    StartResult result;
    result.finished = app.Loop().RunUntil([&] { return app.IsStartupFinished(); }, 600);
    if (auto model = app.ProjectContainer().TryResolve<GameCoreDataModel>()) {
        result.justCreate = model->JustCreate();
    }
    // The fallback text tells a key that was never written from a stored empty document, "{}".
    result.stored = app.Preferences().GetString(StorageKeys::GAME_CORE_DATA, "<none>");
    if (auto controller = app.ProjectContainer().TryResolve<ModulesController>()) {
        auto module = controller->Container().TryGetModule("GameCoreModule");
        result.mainModuleShown = module && module->IsShowed().Value();
    }
    for (int i = 0; i < app.Scenes().SceneCount(); ++i) {
        result.scenes.push_back(app.Scenes().GetSceneAt(i).Name());
    }
    for (const LogLine& line : recorder.LogLines()) {
        // Adds 1 for each line that isn't plain information, so warnings count as well as errors.
        result.problems += line.severity != LogSeverity::Info;
    }
    return result;
}

TEST(ModulesStartupTest, FreshDataFolderStoresEveryModelAndASecondStartReadsThem) {
    Log::SetConsoleEnabled(false);
    test::TempFolder folder;

    const StartResult first = StartOnce(folder.Path().string());
    ASSERT_TRUE(first.finished);
    EXPECT_TRUE(first.justCreate) << "written with its defaults, then read back";
    EXPECT_EQ(first.stored, "{}");
    EXPECT_TRUE(first.mainModuleShown);
    EXPECT_EQ(first.scenes, std::vector<std::string>{"Game"}) << "the start scene was unloaded";
    EXPECT_EQ(first.problems, 0u);

    // Same folder as before: the stored text is unchanged, but the model no longer reports being
    // newly created.
    const StartResult second = StartOnce(folder.Path().string());
    ASSERT_TRUE(second.finished);
    EXPECT_FALSE(second.justCreate) << "read from the stored document";
    EXPECT_EQ(second.stored, "{}");
    EXPECT_TRUE(second.mainModuleShown);
    Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace tidora
