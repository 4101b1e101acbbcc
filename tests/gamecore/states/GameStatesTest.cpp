#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/modules/StateBehaviourTypes.h"
#include "data/StorageInstaller.h"
#include "data/StorageKeys.h"
#include "data/gamedata/GameDataModel.h"
#include "data/gamedata/GameDataTypes.h"
#include "data/items/ItemTypes.h"
#include "data/user/User.h"
#include "data/user/UserTypes.h"
#include "gamecore/GameCoreModule.h"
#include "gamecore/config/GameCoreConfig.h"
#include "gamecore/loading/LevelLoader.h"
#include "gamecore/loading/LevelLoadingTypes.h"
#include "gamecore/placeholder/PlaceholderTypes.h"
#include "gamecore/states/CustomLevelCompleteState.h"
#include "gamecore/states/GameCoreDataModel.h"
#include "gamecore/states/GameState.h"
#include "gamecore/states/GameStateTypes.h"
#include "gamecore/states/LevelFailState.h"
#include "gamecore/states/LoadingState.h"
#include "gamecore/states/SessionArgs.h"
#include "gamecore/states/StateManagerProxy.h"
#include "gamecore/states/SubLevelStartState.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerReader.h"
#include "platform/content/AssetSystem.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/MemoryPreferences.h"
#include "platform/storage/TempFolder.h"
#include "platform/time/UtcClock.h"
#include "platform/types/TypeRegistry.h"
#include "services/analytics/DefaultParameters.h"
#include "services/analytics/IAnalytics.h"
#include "support/TestEngine.h"

namespace tidora {
namespace {

constexpr const char* LEVEL_KEY = "0a000000000000000000000000000001";

// Keeps what was sent, as sent.
class RecordingAnalytics : public IAnalytics {
public:
    std::vector<ParametersFillerFunction>& ParametersFiller() override { return m_fillers; }
    void CustomEvent(const std::string& name, const AnalyticsParameters& parameters, AnalyticsType type,
                     bool trackDefaultParams) override {
        CustomEvent(AnalyticsEvent(name, parameters), type, trackDefaultParams);
    }
    void CustomEvent(const AnalyticsEvent& event, AnalyticsType type, bool trackDefaultParams) override {
        events.push_back({WithDefaultParameters(event, m_fillers, trackDefaultParams), type});
    }
    void OnShareAnalyticsDataValueSet(AnalyticsStatus) override {}

    std::vector<std::pair<AnalyticsEvent, AnalyticsType>> events;

private:
    std::vector<ParametersFillerFunction> m_fillers;
};

// Stands in for the game core: records the sessions it is asked to show.
class RecordingGameCore : public IGameCore {
public:
    void ShowResult(const std::shared_ptr<SessionArgs>& args) override { shown.push_back(args); }
    std::vector<std::shared_ptr<SessionArgs>> shown;
};

// What one state entry looked like.
struct Entry {
    std::string state;
    int subLevels;
    int restarts;
    int currentSubLevel;
    int levelIndex;
};

// The shipped state graph on an animator, its states made from a container that holds a level
// loader over placeholder levels (one mode, done after 0.1 s), a stored user and game data, the
// proxy, a recording analytics service and a recording game core. The level list is set per test.
class GameStatesTest : public test::EngineTest {
protected:
    GameStatesTest() {
        RegisterItemTypes(types);
        RegisterUserTypes(types);
        RegisterGameDataTypes(types, models);
        RegisterLevelLoadingTypes(types, components);
        RegisterPlaceholderTypes(types, components);
        RegisterGameStateTypes(behaviours);
        Write("Level.json", R"({"root": {"name": "Level",
            "components": [{"type": "Tidora.GameCore.PlaceholderLevel"}],
            "children": [{"name": "Mode", "components": [{"type": "Tidora.GameCore.PlaceholderMode",
              "fields": {"m_completeAfterSeconds": 0.1, "m_completeOnTap": false}}]}]}})");
        nlohmann::json catalog = {
            {"assets", {{{"key", LEVEL_KEY}, {"location", "Level.json"}, {"kind", "ObjectTemplate"}}}}};
        assets = std::make_shared<AssetSystem>(AssetCatalog(catalog, folder.Path(), "catalog.json"),
                                               ContentTypes{types, components}, loop);
        for (const char* id : {"a", "b", "c"}) {
            table->Levels.emplace_back(LEVEL_KEY);
            table->LevelInfos.push_back({id, true});
        }
        config->m_levelsConfigAddressable = table;
        config->ShowMenu = false;
        config->ShowResultScreen = false;
    }

    void Write(const std::string& location, const std::string& text) {
        std::ofstream(folder.Path() / location) << text;
    }

    // Builds the container and the graph; the graph starts in the loading state on the next frame.
    void Start(std::vector<LevelRecord> levels) {
        config->m_levelsConfig->Levels = std::move(levels);
        engine.Install(container);
        container.Bind<TypeRegistry>().FromInstance(
            std::shared_ptr<TypeRegistry>(&types, [](TypeRegistry*) {}));
        container.Bind<IPreferences>().FromInstance(preferences);
        container.Bind<IUtcClock>().FromInstance(std::make_shared<ManualUtcClock>());
        container.Bind<AssetSystem>().FromInstance(assets);
        container.Bind<ILevelAssetTable>().FromInstance(table);
        InstallLevelLoading(container);
        InstallStorage(container);
        user = DataModel::BindData<User>(container);
        gameData = DataModel::BindData<GameDataModel>(container);
        coreData = DataModel::BindData<GameCoreDataModel>(container);
        container.Bind<GameCoreConfig>().FromInstance(config);
        container.QueueForInject(config);
        container.BindInterfacesAndSelfTo<StateManagerProxy>().AsSingle();
        container.Bind<IAnalytics>().FromInstance(analytics);
        container.Bind<IGameCore>().FromInstance(gameCore);

        SceneObject& holder = scenes.CreateObject("GameCore");
        SceneObject& root = scenes.CreateObject("LevelRoot", &holder);
        root.SetActive(false);
        loader = &holder.AddComponent<LevelLoader>();
        loader->m_levelRoot = &root;
        container.Bind<LevelLoader>().FromInstance(
            std::static_pointer_cast<LevelLoader>(loader->shared_from_this()));
        container.QueueForInject(std::static_pointer_cast<LevelLoader>(loader->shared_from_this()));

        graph = &holder.AddComponent<Animator>();
        const char* env = std::getenv("TIDORA_ASSETS");
        const std::filesystem::path content = env ? env : "assets";
        graph->SetController(
            AnimatorControllerReader::FromFile((content / "animation/GameStates.json").string(), nullptr));
        graph->CreateBehaviours([&](std::string_view name) { return behaviours.Create(name, container); });
        container.Build();
        proxy = container.Resolve<StateManagerProxy>();
        watch = proxy->StateEnterSubscribers.Subscribe<BaseGameState>([this](BaseGameState& state) {
            entries.push_back({state.StateName(), graph->GetInteger(GameState::Parameters::SubLevels),
                               graph->GetInteger(GameState::Parameters::Restarts),
                               user->Data()->CurrentSubLevel.Value(),
                               user->Data()->CurrentLevelIndex.Value()});
        });
    }

    // Runs frames until `count` more states have been entered (at most 20 s of game time).
    void RunEntries(size_t count) {
        const size_t target = entries.size() + count;
        ASSERT_TRUE(loop.RunUntil([&] { return entries.size() >= target; }, 1200)) << [&] {
            std::string text =
                "stuck in " + (entries.empty() ? std::string("nothing") : entries.back().state);
            for (const LogLine& line : log.Lines()) {
                text += "\n  " + line.text;
            }
            return text;
        }();
    }

    std::vector<std::string> StatesFrom(size_t first) const {
        std::vector<std::string> names;
        for (size_t i = first; i < entries.size(); ++i) {
            names.push_back(entries[i].state);
        }
        return names;
    }

    nlohmann::json Stored(const std::string& key) const {
        return nlohmann::json::parse(preferences->GetString(key, "{}"));
    }

    test::TempFolder folder;
    TypeRegistry types;
    ComponentTypes components;
    AutoBindDataModels models;
    StateBehaviourTypes behaviours;
    DependencyContainer container;
    std::shared_ptr<MemoryPreferences> preferences = std::make_shared<MemoryPreferences>();
    std::shared_ptr<AssetSystem> assets;
    std::shared_ptr<LevelsConfigAddressable> table = std::make_shared<LevelsConfigAddressable>();
    std::shared_ptr<GameCoreConfig> config = std::make_shared<GameCoreConfig>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<RecordingGameCore> gameCore = std::make_shared<RecordingGameCore>();
    std::shared_ptr<User> user;
    std::shared_ptr<GameDataModel> gameData;
    std::shared_ptr<GameCoreDataModel> coreData;
    std::shared_ptr<StateManagerProxy> proxy;
    LevelLoader* loader = nullptr;
    Animator* graph = nullptr;
    BaseGameStateEvent::Handle watch = 0;
    std::vector<Entry> entries;
};

const std::vector<LevelRecord> TWO_LEVELS = {{"first", false, {"a", "b", "c"}}, {"second", true, {"b"}}};

class GameStatesPreloadTest : public GameStatesTest, public ::testing::WithParamInterface<bool> {};

// A level of three sub-levels plays its sub-level start three times while "sublevels" counts
// 3, 2, 1, 0 and the player's sub-level 0, 1, 2 (3 once the last is done); the level's end moves
// the level index on and resets the sub-level; with the menu off the next level follows at once.
// Without preloading each level is shown some frames after its sub-level start was entered and
// still starts.
TEST_P(GameStatesPreloadTest, ALevelOfThreeSubLevelsPlaysEachInTurnAndMovesTheLevelIndexOn) {
    config->LevelPreLoads = GetParam();
    Start(TWO_LEVELS);
    ASSERT_NO_FATAL_FAILURE(RunEntries(14));
    EXPECT_EQ(StatesFrom(0), (std::vector<std::string>{
                                 "LoadingState", "CustomMenuState", "CustomLevelStartState",
                                 "SubLevelStartState", "SubLevelCompleteState", "SubLevelStartState",
                                 "SubLevelCompleteState", "SubLevelStartState", "SubLevelCompleteState",
                                 "CustomLevelCompleteState", "CustomMenuState", "CustomLevelStartState",
                                 "SubLevelStartState", "SubLevelCompleteState"}));
    std::vector<int> subLevels, currentSubLevels;
    for (size_t i = 3; i <= 9; ++i) {
        subLevels.push_back(entries[i].subLevels);
        currentSubLevels.push_back(entries[i].currentSubLevel);
    }
    EXPECT_EQ(subLevels, (std::vector<int>{3, 2, 2, 1, 1, 0, 0}));
    EXPECT_EQ(currentSubLevels, (std::vector<int>{0, 1, 1, 2, 2, 3, 0}));
    EXPECT_EQ(entries[9].levelIndex, 1);  // level complete entered: the index moved on
    EXPECT_EQ(entries[12].subLevels, 1);  // the second level has one sub-level
    const nlohmann::json stored = Stored(StorageKeys::USER);
    EXPECT_EQ(stored.value("CurrentLevelNumber", 0), 2);
    EXPECT_EQ(stored["CurrentLevelIndex"].value("Value", 0), 1);
    EXPECT_EQ(stored.value("AttemptsLevel", 0), 1);
    EXPECT_EQ(stored.value("AttemptsCount", 0), 1);
    EXPECT_TRUE(container.Resolve<LoadingState>()->IsComplete());
    EXPECT_EQ(log.Count(LogSeverity::Error), 0u);
}
INSTANTIATE_TEST_SUITE_P(Preloading, GameStatesPreloadTest, ::testing::Bool());

// The loading state sends its event on exit, each level start its own with "is_tutorial_level"
// as text, all to the default services; the game's level complete sends nothing.
TEST_F(GameStatesTest, TheLoopSendsItsEventsToTheDefaultServices) {
    Start(TWO_LEVELS);
    ASSERT_NO_FATAL_FAILURE(RunEntries(12));
    std::vector<std::string> names;
    for (const auto& [event, type] : analytics->events) {
        names.push_back(event.Name());
        EXPECT_EQ(type, AnalyticsType::Default) << event.Name();
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"game_complete_load", "game_start_level", "game_start_level"}));
    ASSERT_EQ(analytics->events.size(), 3u);
    const AnalyticsValue* tutorial = analytics->events[1].first.Parameters().Find("is_tutorial_level");
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(*tutorial, AnalyticsValue(std::string("FALSE")));
}

// An enter callback for the base class hears every state; one for a state class only that state;
// and one that unsubscribes itself while it is called is not called again.
TEST_F(GameStatesTest, EnterCallbacksReachTheStatesOfTheirClass) {
    Start(TWO_LEVELS);
    std::vector<std::string> subLevelStarts;
    int selfRemoving = 0;
    proxy->StateEnterSubscribers.Subscribe<SubLevelStartState>(
        [&](BaseGameState& state) { subLevelStarts.push_back(state.StateName()); });
    BaseGameStateEvent::Handle once = 0;
    once = proxy->StateEnterSubscribers.Subscribe<BaseGameState>([&](BaseGameState&) {
        ++selfRemoving;
        EXPECT_TRUE(proxy->StateEnterSubscribers.Unsubscribe<BaseGameState>(once));
    });
    ASSERT_NO_FATAL_FAILURE(RunEntries(9));
    EXPECT_EQ(subLevelStarts, (std::vector<std::string>(3, "SubLevelStartState")));
    EXPECT_EQ(selfRemoving, 1);
    EXPECT_FALSE(proxy->StateEnterSubscribers.Unsubscribe<BaseGameState>(once));
}

// With the result screen on, the level complete waits for it; a replay from there plays the same
// level again with one attempt, and the modes' attempt records are emptied.
TEST_F(GameStatesTest, AReplayFromTheResultScreenPlaysTheSameLevelAgain) {
    config->ShowResultScreen = true;
    Start(TWO_LEVELS);
    ASSERT_NO_FATAL_FAILURE(RunEntries(10));
    ASSERT_EQ(entries.back().state, "CustomLevelCompleteState");
    ASSERT_EQ(gameCore->shown.size(), 1u);
    EXPECT_TRUE(gameCore->shown[0]->IsWin);
    EXPECT_EQ(gameCore->shown[0], coreData->LastSessionData());
    gameData->GetSublevelAttemptsItem("Cups")->SublevelAttemptsCount = 2;
    loop.RunFrames(30);
    EXPECT_EQ(entries.back().state, "CustomLevelCompleteState");  // held by the result screen

    proxy->OnLevelRestart();
    ASSERT_NO_FATAL_FAILURE(RunEntries(2));
    EXPECT_EQ(StatesFrom(10), (std::vector<std::string>{"CustomLevelStartState", "SubLevelStartState"}));
    EXPECT_EQ(entries[11].levelIndex, 0);
    EXPECT_EQ(entries[11].subLevels, 3);
    EXPECT_EQ(user->Data()->AttemptsCount, 1);
    EXPECT_FALSE(coreData->LastSessionData()->IsWin);  // cleared at the level start
    EXPECT_TRUE(gameData->Data()->SublevelAttemptsItems.empty());
    EXPECT_TRUE(Stored(StorageKeys::GAME_DATA)["SublevelAttemptsItems"].empty());
}

// A fail with a restart left uses it up; the restart replays the sub-level and counts an attempt;
// a fail with none left reports the fail with the attempts; the way to the menu is open.
TEST_F(GameStatesTest, AFailUsesUpTheRestartsThenReportsTheFail) {
    config->Restarts = 1;
    config->ShowResultScreen = true;
    Start({{"first", false, {"a"}}});
    ASSERT_NO_FATAL_FAILURE(RunEntries(4));
    ASSERT_EQ(entries.back().state, "SubLevelStartState");
    proxy->OnLevelFail();
    ASSERT_NO_FATAL_FAILURE(RunEntries(1));
    ASSERT_EQ(entries.back().state, "LevelFailState");
    EXPECT_EQ(coreData->LastSessionData()->RestartsCount, 1);
    EXPECT_FALSE(coreData->LastSessionData()->IsWin);
    EXPECT_EQ(graph->GetInteger(GameState::Parameters::Restarts), 0);

    proxy->OnLevelRestart();
    ASSERT_NO_FATAL_FAILURE(RunEntries(1));
    EXPECT_EQ(entries.back().state, "SubLevelStartState");
    EXPECT_EQ(user->Data()->AttemptsCount, 2);
    proxy->OnLevelFail();
    ASSERT_NO_FATAL_FAILURE(RunEntries(1));
    EXPECT_EQ(coreData->LastSessionData()->RestartsCount, 0);
    ASSERT_FALSE(analytics->events.empty());
    EXPECT_EQ(analytics->events.back().first.Name(), "game_fail_level");
    EXPECT_EQ(*analytics->events.back().first.Parameters().Find("attempts_count"),
              AnalyticsValue(int64_t{2}));

    proxy->OnReturnToMenu();
    ASSERT_NO_FATAL_FAILURE(RunEntries(1));
    EXPECT_EQ(entries.back().state, "CustomMenuState");
}

// A first level that cannot be loaded fails the loading with a logged error; the game goes on to
// the menu instead of holding the loading screen.
TEST_F(GameStatesTest, AFirstLevelThatCannotLoadStillLeavesTheLoadingState) {
    Start({{"first", false, {"nowhere"}}});
    EXPECT_FALSE(container.Resolve<LoadingState>()->IsComplete());
    ASSERT_NO_FATAL_FAILURE(RunEntries(2));
    EXPECT_EQ(StatesFrom(0), (std::vector<std::string>{"LoadingState", "CustomMenuState"}));
    EXPECT_TRUE(container.Resolve<LoadingState>()->IsComplete());
    EXPECT_GE(log.Count(LogSeverity::Error), 1u);
}

// The sub-level the default parameters name: the one being played, or, on the result screen of a
// completed level (the index moved on), that level's last one; out-of-range sub-levels clamp.
TEST(GameCoreModuleTest, SublevelIdNamesThePlayedOrTheJustCompletedSubLevel) {
    struct Case {
        int levelNumber, levelIndex, subLevel;
        const char* expected;
    };
    LevelsConfig levels;
    levels.Levels = TWO_LEVELS;
    for (const Case& c : {Case{1, 0, 0, "a"}, Case{1, 0, 1, "b"}, Case{1, 0, 7, "c"}, Case{1, 0, -2, "a"},
                          Case{1, 1, 0, "c"}, Case{2, 1, 0, "b"}, Case{2, 2, 0, "b"}}) {
        UserModel user;
        user.CurrentLevelNumber = c.levelNumber;
        user.CurrentLevelIndex.SetValue(c.levelIndex);
        user.CurrentSubLevel.SetValue(c.subLevel);
        EXPECT_EQ(GameCoreModule::SublevelIdOf(user, levels), c.expected)
            << c.levelNumber << " " << c.levelIndex << " " << c.subLevel;
    }
}

}  // namespace
}  // namespace tidora
