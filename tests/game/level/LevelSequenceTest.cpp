/*
 * Plays fixture levels through the shipped state graph, frame by frame and without a screen, and
 * checks the order in which modes run, what is counted and what is sent. The fixture constructor
 * registers the types and the level catalog, then a test calls Start once with a level name and
 * advances the loop until a state or condition is reached. Scripted modes and the proxy's
 * completion event write to one shared journal, while entered states go to a second list. Tests
 * compare these with the analytics log, the ad placements and the stored game data.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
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
#include "game/level/CustomResultLevelWidgetData.h"
#include "game/level/GameLevelTypes.h"
#include "game/level/RefrigeratorController.h"
#include "game/level/ScriptedAds.h"
#include "game/level/ScriptedMode.h"
#include "game/level/TidoraLevelInfo.h"
#include "gamecore/config/GameCoreConfig.h"
#include "gamecore/loading/LevelLoader.h"
#include "gamecore/loading/LevelLoadingTypes.h"
#include "gamecore/result/ResultWidgetData.h"
#include "gamecore/states/GameCoreDataModel.h"
#include "gamecore/states/GameStateInterfaces.h"
#include "gamecore/states/GameStateTypes.h"
#include "gamecore/states/SessionArgs.h"
#include "gamecore/states/StateManagerProxy.h"
#include "gamecore/states/SubLevelStartState.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerReader.h"
#include "platform/content/AssetSystem.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/MemoryPreferences.h"
#include "platform/time/UtcClock.h"
#include "platform/types/TypeRegistry.h"
#include "services/analytics/AnalyticsEventLog.h"
#include "support/TestEngine.h"

namespace tidora {
namespace {

using test::ScriptedMode;

// Both keys are used twice, in the catalog that maps them to fixture files and in the level table,
// and the two uses must agree.
constexpr const char* ONE_MODE_KEY = "0e5e1e7e1000000000000000000000a1";
constexpr const char* THREE_MODE_KEY = "0e5e1e7e1000000000000000000000a3";

// Fills the IGameCore binding made in Start. ShowResult drops its session, so no result screen can
// come from it.
class RecordingGameCore : public IGameCore {
public:
    void ShowResult(const std::shared_ptr<SessionArgs>&) override {}
};

// The shipped state graph over a level loader whose levels are the fixture levels of this folder
// (a level object with scripted modes), with stored player data, the proxy, ads that decline every
// interstitial, and the analytics log. No UI manager: the modes never get their panel here.
class LevelSequenceTest : public test::EngineTest {
protected:
    // The static journal pointer is set and the types are registered before the asset system is
    // made, because loading a fixture level creates modes from these types.
    LevelSequenceTest() {
        ScriptedMode::Journal = &journal;
        RegisterItemTypes(types);
        RegisterUserTypes(types);
        RegisterGameDataTypes(types, models);
        RegisterLevelLoadingTypes(types, components);
        RegisterGameLevelTypes(types, components);
        ScriptedMode::RegisterType(types, components);
        RegisterGameStateTypes(behaviours);
        // Found beside this source file through __FILE__, so the source tree must be present when
        // the tests run.
        const std::filesystem::path fixtures = std::filesystem::path(__FILE__).parent_path() / "fixtures";
        nlohmann::json catalog = {
            {"assets",
             {{{"key", ONE_MODE_KEY}, {"location", "OneModeLevel.json"}, {"kind", "ObjectTemplate"}},
              {{"key", THREE_MODE_KEY}, {"location", "ThreeModeLevel.json"}, {"kind", "ObjectTemplate"}}}}};
        assets = std::make_shared<AssetSystem>(AssetCatalog(catalog, fixtures, "catalog.json"),
                                               ContentTypes{types, components}, loop);
        // Levels and LevelInfos run in the same order: entry 0 pairs the one-mode asset with the
        // name "one", entry 1 the three-mode asset with "three". A further fixture level needs an
        // entry in both, and one in the catalog.
        table->Levels = {AssetKey(ONE_MODE_KEY), AssetKey(THREE_MODE_KEY)};
        table->LevelInfos = {{"one", true}, {"three", true}};
        config->m_levelsConfigAddressable = table;
        // With the menu and the result screen off, a run gets from level start to completion
        // without player input.
        config->ShowMenu = false;
        config->ShowResultScreen = false;
    }
    // The pointer is static and outlives this fixture, while the journal it points to is a member.
    // Clearing it makes a mode that is still alive skip its notes instead of writing to a
    // destroyed vector.
    ~LevelSequenceTest() override { ScriptedMode::Journal = nullptr; }

    // Call it once per test, before Level, Mode or RunUntilState. It makes the bindings first,
    // builds the container, and then subscribes the listeners to the resolved proxy.
    void Start(const std::string& sublevel) {
        // The game has one level whose sub-level list holds just the given name, which must be one
        // of the LevelInfos names.
        config->m_levelsConfig->Levels = {{"first", false, {sublevel}}};
        engine.Install(container);
        // The registry is a member of the fixture, so the shared pointer gets a deleter that does
        // nothing and the container cannot free it.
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
        DataModel::BindData<GameCoreDataModel>(container);
        container.Bind<GameCoreConfig>().FromInstance(config);
        container.QueueForInject(config);
        container.BindInterfacesAndSelfTo<StateManagerProxy>().AsSingle();
        container.Bind<IAnalytics>().FromInstance(analytics);
        container.Bind<IAds>().FromInstance(ads);
        container.Bind<IGameCore>().FromInstance(std::make_shared<RecordingGameCore>());

        SceneObject& holder = scenes.CreateObject("GameCore");
        SceneObject& root = scenes.CreateObject("LevelRoot", &holder);
        root.SetActive(false);
        loader = &holder.AddComponent<LevelLoader>();
        loader->m_levelRoot = &root;
        // Shares the ownership the component already has. A new shared_ptr made from the raw
        // pointer would be a second owner and would delete the loader twice.
        auto shared = std::static_pointer_cast<LevelLoader>(loader->shared_from_this());
        container.Bind<LevelLoader>().FromInstance(shared);
        container.QueueForInject(shared);

        Animator& graph = holder.AddComponent<Animator>();
        // TIDORA_ASSETS names the content folder; without it, "assets" is looked up from the
        // working directory.
        const char* env = std::getenv("TIDORA_ASSETS");
        const std::filesystem::path content = env ? env : "assets";
        graph.SetController(
            AnimatorControllerReader::FromFile((content / "animation/GameStates.json").string(), nullptr));
        // Behaviours are made by the names in the graph, so RegisterGameStateTypes must have
        // filled the registry first, as the constructor does.
        graph.CreateBehaviours([&](std::string_view name) { return behaviours.Create(name, container); });
        container.Build();
        proxy = container.Resolve<StateManagerProxy>();
        // Release gives up the returned handle, so the subscription lasts beyond this statement.
        proxy->OnLevelCompleteEvent.Subscribe([this] { journal.push_back("level complete"); }).Release();
        // Subscribing for the base class lets one listener note states of different classes, such
        // as SubLevelStartState and SubLevelCompleteState.
        watch = proxy->StateEnterSubscribers.Subscribe<BaseGameState>(
            [this](BaseGameState& state) { states.push_back(state.StateName()); });
    }

    // Frames until the state has been entered (at most 20 s of game time).
    bool RunUntilState(const std::string& name) {
        // Compares with the latest state alone: if the named state is entered and left again
        // within one frame, it is missed and the wait goes on.
        return loop.RunUntil([&] { return !states.empty() && states.back() == name; }, 1200);
    }
    // Null until the loader has a current level, so waiting conditions can call it on every frame.
    TidoraLevelInfo* Level() const { return dynamic_cast<TidoraLevelInfo*>(loader->CurrentLevel()); }
    // Looks a mode up by its scene object's name, such as "CupsMode", not by its class. The result
    // is null while no level is loaded or when no child has that name.
    ScriptedMode* Mode(const std::string& name) const {
        SceneObject* object = Level() ? Level()->ModesParent()->FindChild(name) : nullptr;
        return object ? object->GetComponent<ScriptedMode>() : nullptr;
    }
    // The events of that name, oldest first.
    std::vector<AnalyticsParameters> Sent(const std::string& name) const {
        std::vector<AnalyticsParameters> found;
        for (const auto& sent : analytics->Events()) {
            if (sent.event.Name() == name) {
                // Checked in the helper, so a test that reads events by name also verifies where
                // they were sent.
                EXPECT_EQ(sent.target, AnalyticsType::Default) << name;
                found.push_back(sent.event.Parameters());
            }
        }
        return found;
    }
    // Reads the saved text rather than the live model, so a change that was not saved is not seen.
    // With nothing stored it gives an empty object, and value() then falls back to its default.
    nlohmann::json StoredGameData() const {
        return nlohmann::json::parse(preferences->GetString(StorageKeys::GAME_DATA, "{}"));
    }

    // Holds the notes of all modes and the "level complete" line together, so one comparison
    // checks their relative order.
    std::vector<std::string> journal;
    std::vector<std::string> states;
    // Declared before the container and so destroyed after it, which matters because the container
    // holds a pointer to it without owning it.
    TypeRegistry types;
    ComponentTypes components;
    AutoBindDataModels models;
    StateBehaviourTypes behaviours;
    DependencyContainer container;
    std::shared_ptr<MemoryPreferences> preferences = std::make_shared<MemoryPreferences>();
    std::shared_ptr<AssetSystem> assets;
    std::shared_ptr<LevelsConfigAddressable> table = std::make_shared<LevelsConfigAddressable>();
    std::shared_ptr<GameCoreConfig> config = std::make_shared<GameCoreConfig>();
    std::shared_ptr<AnalyticsEventLog> analytics = std::make_shared<AnalyticsEventLog>();
    std::shared_ptr<test::ScriptedAds> ads = std::make_shared<test::ScriptedAds>();
    std::shared_ptr<User> user;
    std::shared_ptr<GameDataModel> gameData;
    std::shared_ptr<StateManagerProxy> proxy;
    // Owned by the scene object "GameCore"; null until Start has run.
    LevelLoader* loader = nullptr;
    BaseGameStateEvent::Handle watch = 0;
};

// Gives -1 when the parameter is absent or holds another type, so a number sent as a double also
// fails a comparison with a positive count.
int64_t IntOf(const AnalyticsParameters& parameters, std::string_view name) {
    const AnalyticsValue* value = parameters.Find(name);
    return value && std::holds_alternative<int64_t>(*value) ? std::get<int64_t>(*value) : -1;
}

// The level is shown some frames after the sub-level start was entered (its asset loads first) and
// still plays: it opens the fridge for the first look, counts the level attempt, and a level of
// one mode is complete right after that mode is hidden, through the "win_screen" interstitial that
// the ads declined.
TEST_F(LevelSequenceTest, AOneModeLevelIsCompleteRightAfterItsModeIsHidden) {
    Start("one");
    ASSERT_TRUE(RunUntilState("SubLevelStartState"));
    ASSERT_TRUE(RunUntilState("SubLevelCompleteState")) << ::testing::PrintToString(journal);
    // The exact match also shows that the panel setup did not run, since the mode would have noted
    // "setup CupsMode".
    EXPECT_EQ(journal, (std::vector<std::string>{"show CupsMode", "hide CupsMode", "level complete"}));
    EXPECT_EQ(ads->interstitialPlacements, (std::vector<std::string>{"win_screen"}));
    ASSERT_EQ(Sent("game_start_sublevel").size(), 1u);
    ASSERT_EQ(Sent("game_complete_sublevel").size(), 1u);
    EXPECT_EQ(StoredGameData().value("LevelAttemptsCount", 0), 1);
    EXPECT_EQ(log.Count(LogSeverity::Error), 0u);
}

TEST_F(LevelSequenceTest, TheLevelOpensItsFridgeAjarAtTheFirstSublevelStart) {
    Start("one");
    // Waits for the mode object rather than a later state, so the checks run while the mode is
    // still playing.
    ASSERT_TRUE(loop.RunUntil([&] { return Level() != nullptr && Mode("CupsMode") != nullptr; }, 600));
    RefrigeratorController* fridge = Level()->GetRefrigeratorController();
    ASSERT_NE(fridge, nullptr);
    EXPECT_TRUE(fridge->IsOpen());
    EXPECT_FALSE(fridge->IsWideOpen());
    EXPECT_EQ(Level()->CurrentMode(), Mode("CupsMode"));
}

// A mode that skips itself first of three is not counted: the next one is sub-level 1 and the last
// sub-level 2, both named by their class; the skipped mode sends nothing.
TEST_F(LevelSequenceTest, AModeThatSkipsItselfIsNotCountedAsASublevel) {
    Start("three");
    ASSERT_TRUE(loop.RunUntil(
        [&] { return Mode("CupsMode") != nullptr && Level()->CurrentMode() == Mode("CupsMode"); }, 600));
    EXPECT_EQ(Level()->PublicCurrentModeIndex(), 0) << "the HUD shows sub-level 1";
    Mode("LunchboxMode")->CompleteMode();  // a mode that is not the current one: not heard
    EXPECT_EQ(Level()->CurrentMode(), Mode("CupsMode"));
    // The win screen of this mode names level 1, sub-level 1, and grants the configured coins twice.
    const std::shared_ptr<SessionArgs> win = Mode("CupsMode")->MakeWinSession({3, 5, 4});
    EXPECT_TRUE(win->IsWin);
    const auto level = win->GetWidgetArgs<CustomResultLevelWidgetData>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->ToString(), "1-1");
    ASSERT_NE(win->GetWidgetArgs<ResultTitleWidgetData>(), nullptr);
    EXPECT_TRUE(win->GetWidgetArgs<ResultTitleWidgetData>()->IsWin);
    const auto progress = win->GetWidgetArgs<ResultProgressWidgetData>();
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(std::vector<int>({progress->CurrentProgress, progress->MaxProgress, progress->SuccessProgress}),
              std::vector<int>({3, 5, 4}));
    const auto money = win->GetWidgetArgs<MoneyProfitData>();
    ASSERT_NE(money, nullptr);
    EXPECT_TRUE(money->IsWin);
    EXPECT_EQ(money->Multiplier, 2);
    EXPECT_EQ(money->SoftMoneyProfit, 100.0);
    ASSERT_TRUE(RunUntilState("SubLevelCompleteState"));
    // The skipped mode still has its two lines, because ShowMode writes its note before it tests
    // m_skipSelf.
    EXPECT_EQ(journal, (std::vector<std::string>{"show LunchboxMode", "hide LunchboxMode", "show CupsMode",
                                                 "hide CupsMode", "show StickersMode", "hide StickersMode",
                                                 "level complete"}));
    const std::vector<AnalyticsParameters> starts = Sent("game_start_sublevel");
    const std::vector<AnalyticsParameters> completes = Sent("game_complete_sublevel");
    // Three modes give two starts: the skipping one returns from ShowMode before CountStart, which
    // sends the event.
    ASSERT_EQ(starts.size(), 2u);
    ASSERT_EQ(completes.size(), 2u);
    // The explicit types choose the variant's alternative. Equality compares the held type as well
    // as the value.
    EXPECT_EQ(starts[0], (AnalyticsParameters{{"sublevel_number", int64_t{1}},
                                              {"sublevel_name", std::string("ScriptedMode")}}));
    EXPECT_EQ(IntOf(starts[1], "sublevel_number"), 2);
    std::vector<std::string> order;
    // Collects the names alone to check their order; the values are checked one by one below, as
    // the time spent is not exact.
    for (const auto& [name, value] : completes[0]) {
        order.push_back(name);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"sublevel_number", "sublevel_name", "attempts_count",
                                               "is_tutorial_level", "time_spent"}));
    EXPECT_EQ(IntOf(completes[0], "sublevel_number"), 1);
    // The flag is sent as the text "FALSE", not as a bool.
    EXPECT_EQ(*completes[0].Find("is_tutorial_level"), AnalyticsValue(std::string("FALSE")));
    const AnalyticsValue* spent = completes[0].Find("time_spent");
    ASSERT_TRUE(spent && std::holds_alternative<double>(*spent));
    // The timer fires on a frame, so the measured time can differ slightly from the set one; 0.05
    // s is three frames at 60 a second.
    EXPECT_NEAR(std::get<double>(*spent), 0.5, 0.05) << "the mode played half a second";
    EXPECT_EQ(IntOf(completes[1], "sublevel_number"), 2);
}

// "attempts_count" is the number of starts of the mode since its last completion: a restart makes
// it one higher, and the stored counter goes down by one at the completion.
class LevelRestartTest : public LevelSequenceTest, public ::testing::WithParamInterface<int> {};

TEST_P(LevelRestartTest, EachRestartRaisesTheAttemptsCountByOne) {
    const int restarts = GetParam();
    Start("one");
    // The first start must have been sent before the restarts, so that they add to a count of 1.
    ASSERT_TRUE(loop.RunUntil(
        [&] { return Mode("CupsMode") != nullptr && !Sent("game_start_sublevel").empty(); }, 600));
    for (int i = 0; i < restarts; ++i) {
        // Restart counts and sends a start but leaves the running timer alone, so the mode still
        // completes at its first set time.
        Mode("CupsMode")->Restart();
    }
    ASSERT_TRUE(RunUntilState("SubLevelCompleteState"));
    EXPECT_EQ(Sent("game_start_sublevel").size(), static_cast<size_t>(1 + restarts));
    const std::vector<AnalyticsParameters> completes = Sent("game_complete_sublevel");
    ASSERT_EQ(completes.size(), 1u);
    EXPECT_EQ(IntOf(completes[0], "attempts_count"), 1 + restarts);
    const nlohmann::json items = StoredGameData()["SublevelAttemptsItems"];
    // The starts share one item, because the counter is looked up by the mode's object name.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].value("ModeNameHashcode", 0), GameDataModel::ModeNameHash("CupsMode"));
    // With one restart the counter reaches 2, the event reports 2 and 1 stays stored; with none it
    // is 1, 1 and 0. The default of -1 tells a missing field from a stored 0.
    EXPECT_EQ(items[0].value("SublevelAttemptsCount", -1), restarts);
}
INSTANTIATE_TEST_SUITE_P(Restarts, LevelRestartTest, ::testing::Values(0, 1));

}  // namespace
}  // namespace tidora
