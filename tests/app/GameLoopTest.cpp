#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Application.h"
#include "app/MenuPlayer.h"
#include "app/RunRecorder.h"
#include "data/StorageKeys.h"
#include "gamecore/states/BaseGameState.h"
#include "gamecore/states/StateManagerProxy.h"
#include "support/FreshDocuments.h"
#include "support/TempPath.h"

namespace tidora {
namespace {

using OrderedJson = nlohmann::ordered_json;

// The game data as a fresh install writes it, and as a level of the cup mode leaves it: the level's
// attempts counted, and the mode's attempts counter, up at its start and down at its completion.
std::string GameDataDocument(int levelAttempts) {
    OrderedJson data = {{"LevelAttemptsCount", levelAttempts},
                        {"SublevelAttemptsItems", OrderedJson::array()},
                        {"IsTutorTinderCompleted", false},
                        {"IsTutorStickerCompleted", false},
                        {"IsTutorLunchboxCompleted", false}};
    if (levelAttempts > 0) {
        data["SublevelAttemptsItems"].push_back(
            {{"ModeNameHashcode", 1334865847}, {"SublevelAttemptsCount", 0}});
    }
    return data.dump(2);
}

// The player's document with the progress members the loop changes; everything else as fresh.
std::string UserDocument(int levelNumber, int levelIndex, int attemptsLevel, int attemptsCount,
                         double coins) {
    OrderedJson user = OrderedJson::parse(test::FRESH_USER_DOCUMENT);
    user["CurrentLevelNumber"] = levelNumber;
    user["CurrentLevelIndex"]["Value"] = levelIndex;
    user["AttemptsLevel"] = attemptsLevel;
    user["AttemptsCount"] = attemptsCount;
    user["Items"][0]["Value"] = coins;
    user["Items"][0]["ReactiveValue"]["Value"] = coins;
    return user.dump(2);
}

// An event of the game's loop: its own parameters, then the game's defaults (the level number,
// the one sub-level each shipped level has, named as the level is, and the coins balance, a real
// number).
OrderedJson GameEvent(const std::string& name, OrderedJson ownParameters, int levelNumber, double coins) {
    OrderedJson parameters = std::move(ownParameters);
    parameters.push_back({"level_number", levelNumber});
    char subLevel[16];
    std::snprintf(subLevel, sizeof(subLevel), "level_%02d", levelNumber);
    parameters.push_back({"sublevel_id", subLevel});
    parameters.push_back({"coins", coins});
    return {{"name", name}, {"parameters", parameters}, {"target", 18}, {"target_name", "Default"}};
}

// What one level of the cup mode sends, from its start to its win screen. The win screen's coin
// widget (the pendulum) sends no offer events; it credits the level's 100 coins after the
// sub-level's completion is reported.
std::vector<OrderedJson> LevelEvents(int levelNumber, double coins) {
    return {GameEvent("game_start_level", OrderedJson::array({{"is_tutorial_level", "FALSE"}}), levelNumber,
                      coins),
            GameEvent("game_start_sublevel",
                      OrderedJson::array({{"sublevel_number", 1}, {"sublevel_name", "TetrisMode"}}),
                      levelNumber, coins),
            GameEvent("game_complete_sublevel",
                      OrderedJson::array({{"sublevel_number", 1},
                                          {"sublevel_name", "TetrisMode"},
                                          {"attempts_count", 1},
                                          {"is_tutorial_level", "FALSE"},
                                          {"time_spent", 0.0}}),
                      levelNumber, coins)};
}

// The events as sent, with the time spent on each sub-level checked (the seconds of a cup played
// by the scripted finger, a few) and then set to 0 so the rest compares exactly.
OrderedJson WithoutTimeSpent(OrderedJson events) {
    for (auto& event : events) {
        for (auto& parameter : event["parameters"]) {
            if (parameter[0] == "time_spent") {
                EXPECT_GT(parameter[1].get<double>(), 1.0) << event.dump();
                EXPECT_LT(parameter[1].get<double>(), 60.0) << event.dump();
                parameter[1] = 0.0;
            }
        }
    }
    return events;
}

// The mute report sent as the audio installer runs, before the game core adds its defaults.
OrderedJson SoundStatus() {
    return {{"name", "game_sound_status"},
            {"parameters", OrderedJson::array({{"is_muted", "false"}})},
            {"target", 18},
            {"target_name", "Default"}};
}

// One run of the real program on a data folder, as the headless runner starts it to play levels
// (a scripted finger taps the menu's play control, and the result panel's "next" after each level),
// with the stored documents noted on entering each state (every save point of the loop is inside a
// state entry).
class GameRun {
public:
    struct Snapshot {
        std::string state;
        OrderedJson documents;
    };

    explicit GameRun(const std::filesystem::path& dataDir)
        : m_app(Settings(dataDir)), m_recorder(m_app), m_player(m_app) {
        m_app.Start();
        m_proxy = m_app.ProjectContainer().TryResolve<StateManagerProxy>();
        if (m_proxy) {
            m_watch = m_proxy->StateEnterSubscribers.Subscribe<BaseGameState>([this](BaseGameState& state) {
                m_snapshots.push_back({state.StateName(), m_recorder.Report()["saved_documents"]});
            });
        }
    }
    ~GameRun() {
        if (m_proxy) {
            m_proxy->StateEnterSubscribers.Unsubscribe<BaseGameState>(m_watch);
        }
    }

    // Plays until `count` levels are complete and the menu is up again (at most five minutes of
    // game time a level).
    bool PlayLevels(int count) {
        return m_app.Loop().RunUntil(
            [&] { return m_player.LevelsCompleted() >= count && m_player.IsAtMenu(); }, count * 60 * 300);
    }
    int Taps() const { return m_player.Taps(); }
    int ResultTaps() const { return m_player.ResultTaps(); }

    bool HasProxy() const { return m_proxy != nullptr; }
    OrderedJson Report() const { return m_recorder.Report(); }
    const std::vector<Snapshot>& Snapshots() const { return m_snapshots; }
    std::vector<std::string> StateNames() const {
        std::vector<std::string> names;
        for (const auto& point : m_recorder.States()) {
            names.push_back(point.stateClass);
        }
        return names;
    }

private:
    static ApplicationSettings Settings(const std::filesystem::path& dataDir) {
        ApplicationSettings settings;
        settings.dataDir = dataDir.string();
        return settings;
    }

    Application m_app;
    RunRecorder m_recorder;
    MenuPlayer m_player;
    std::shared_ptr<StateManagerProxy> m_proxy;
    BaseGameStateEvent::Handle m_watch = 0;
    std::vector<Snapshot> m_snapshots;
};

void ExpectNoProblemsLogged(const OrderedJson& report) {
    for (const auto& line : report["log"]) {
        EXPECT_EQ(line["severity"], "info") << line.dump();
    }
}

class GameLoopTest : public ::testing::Test {
protected:
    GameLoopTest() { Log::SetConsoleEnabled(false); }
    ~GameLoopTest() override {
        Log::SetConsoleEnabled(true);
        std::filesystem::remove_all(dataDir);
    }

    std::filesystem::path dataDir = test::MakeTempFolder("tidora-game-loop");
};

TEST_F(GameLoopTest, ThreeLevelsFromAFreshInstallThenARestartGoesOnFromTheFourth) {
    ASSERT_FALSE(dataDir.empty());
    const std::vector<std::string> oneLevel = {"CustomLevelStartState", "SubLevelStartState",
                                               "SubLevelCompleteState", "CustomLevelCompleteState",
                                               "CustomMenuState"};
    {
        GameRun run(dataDir);
        ASSERT_TRUE(run.HasProxy());
        ASSERT_TRUE(run.PlayLevels(3));
        EXPECT_EQ(run.Taps(), 3) << "each level started at the first tap";
        EXPECT_EQ(run.ResultTaps(), 3) << "each result screen left at the first tap";

        std::vector<std::string> expectedStates = {"LoadingState", "CustomMenuState"};
        for (int level = 1; level <= 3; ++level) {
            expectedStates.insert(expectedStates.end(), oneLevel.begin(), oneLevel.end());
        }
        ASSERT_EQ(run.StateNames(), expectedStates);
        const OrderedJson report = run.Report();
        uint64_t lastFrame = 0;
        for (const auto& point : report["states"]) {
            EXPECT_GE(point[0].get<uint64_t>(), lastFrame) << "frames never go back";
            lastFrame = point[0].get<uint64_t>();
        }

        // The documents at each save point, member for member and as the storage writes them.
        struct Expected {
            std::string user;
            std::string gameData;
        };
        const std::string fresh = GameDataDocument(0);
        std::vector<Expected> expected = {{test::FRESH_USER_DOCUMENT, fresh},   // loading
                                          {test::FRESH_USER_DOCUMENT, fresh}};  // menu
        for (int level = 1; level <= 3; ++level) {
            const int index = level - 1;
            const double before = 100.0 * index;
            const double after = before + 100;
            const std::string started = UserDocument(level, index, index, 1, before);
            const std::string credited = UserDocument(level, index, index, 1, after);
            const std::string completed = UserDocument(level, index + 1, index, 1, after);
            // level start: attempts, level number
            expected.push_back({started, GameDataDocument(index)});
            // sub-level start (noted before the level counts its attempt there)
            expected.push_back({started, GameDataDocument(index)});
            // sub-level complete: the cup is full, the win screen has credited the coins
            expected.push_back({credited, GameDataDocument(level)});
            // level complete: the index moves on
            expected.push_back({completed, GameDataDocument(level)});
            // back at the menu
            expected.push_back({completed, GameDataDocument(level)});
        }
        const auto& snapshots = run.Snapshots();
        ASSERT_EQ(snapshots.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(std::to_string(i) + " " + snapshots[i].state);
            EXPECT_EQ(snapshots[i].state, run.StateNames()[i]);
            EXPECT_EQ(snapshots[i].documents[StorageKeys::USER], expected[i].user);
            EXPECT_EQ(snapshots[i].documents[StorageKeys::GAME_DATA], expected[i].gameData);
        }
        EXPECT_EQ(report["saved_documents"][StorageKeys::USER], UserDocument(3, 3, 2, 1, 300));

        // The loop's events with the defaults as they were when each was sent.
        OrderedJson expectedEvents = {SoundStatus(),
                                      GameEvent("game_complete_load", OrderedJson::array(), 1, 0)};
        for (int level = 1; level <= 3; ++level) {
            for (OrderedJson& event : LevelEvents(level, 100.0 * (level - 1))) {
                expectedEvents.push_back(std::move(event));
            }
        }
        EXPECT_EQ(WithoutTimeSpent(report["analytics_events"]), expectedEvents)
            << report["analytics_events"].dump(2);
        ExpectNoProblemsLogged(report);
    }

    // The program again on the same folder: it goes on from the fourth level.
    GameRun again(dataDir);
    ASSERT_TRUE(again.PlayLevels(1));
    EXPECT_EQ(again.ResultTaps(), 1);
    ASSERT_FALSE(again.Snapshots().empty());
    EXPECT_EQ(again.Snapshots().front().documents[StorageKeys::USER], UserDocument(3, 3, 2, 1, 300));

    std::vector<std::string> expectedStates = {"LoadingState", "CustomMenuState"};
    expectedStates.insert(expectedStates.end(), oneLevel.begin(), oneLevel.end());
    EXPECT_EQ(again.StateNames(), expectedStates);
    ASSERT_EQ(again.Snapshots().size(), expectedStates.size());
    EXPECT_EQ(again.Snapshots()[2].documents[StorageKeys::USER], UserDocument(4, 3, 3, 1, 300));
    EXPECT_EQ(again.Snapshots()[5].documents[StorageKeys::USER], UserDocument(4, 4, 3, 1, 400));
    EXPECT_EQ(again.Snapshots()[5].documents[StorageKeys::GAME_DATA], GameDataDocument(4));

    // Loaded with level 3 done and not yet the fourth started, the defaults still name level 3.
    const OrderedJson report = again.Report();
    OrderedJson expectedEvents = {SoundStatus(),
                                  GameEvent("game_complete_load", OrderedJson::array(), 3, 300)};
    for (OrderedJson& event : LevelEvents(4, 300)) {
        expectedEvents.push_back(std::move(event));
    }
    EXPECT_EQ(WithoutTimeSpent(report["analytics_events"]), expectedEvents)
        << report["analytics_events"].dump(2);
    ExpectNoProblemsLogged(report);
}

}  // namespace
}  // namespace tidora
