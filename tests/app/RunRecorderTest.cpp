/*
 * Checks that a RunRecorder's report matches what the application did: the analytics events sent,
 * the stored texts of the data models and the game states entered. Two tests share a fixture whose
 * application has finished starting before the test body runs; the third builds its own, to look
 * at the state after each frame from the first one on. The expected values do not come from the
 * recorder but from literals, the preferences or that frame-by-frame look.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Application.h"
#include "app/RunRecorder.h"
#include "data/StorageKeys.h"
#include "gamecore/states/BaseGameState.h"
#include "gamecore/states/StateManagerProxy.h"
#include "platform/storage/MemoryPreferences.h"
#include "services/analytics/IAnalytics.h"

namespace tidora {
namespace {

// The real application on a memory store, started up.
class RunRecorderTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the recorder is already attached when Start
    // is called.
    RunRecorderTest() {
        Log::SetConsoleEnabled(false);
        app.Start();
        EXPECT_TRUE(app.Loop().RunUntil([&] { return app.IsStartupFinished(); }, 600));
    }
    ~RunRecorderTest() override { Log::SetConsoleEnabled(true); }

    static ApplicationSettings Settings(std::shared_ptr<IPreferences> preferences) {
        ApplicationSettings settings;
        settings.preferences = std::move(preferences);
        settings.startScene.useVantrelLoadings = false;
        return settings;
    }

    // The declaration order matters: the application is built from the preferences and the
    // recorder from the application, and destruction runs the other way, so the recorder goes
    // before the application it refers to. The test keeps its own pointer to the store to change
    // texts under the running application.
    std::shared_ptr<MemoryPreferences> preferences = std::make_shared<MemoryPreferences>();
    Application app{Settings(preferences)};
    RunRecorder recorder{app};
};

TEST_F(RunRecorderTest, AnalyticsEventsKeepTheirOrderParameterKindsAndTarget) {
    auto analytics = app.ProjectContainer().Resolve<IAnalytics>();
    ASSERT_NE(analytics, nullptr);
    // Start-up may send events of its own, so the test notes how many there are and looks only at
    // later ones.
    const size_t sentAtStartUp = recorder.Report()["analytics_events"].size();
    // One filler of known values in place of the game's.
    analytics->ParametersFiller() = {[](AnalyticsParameters p) {
        p.Set("level_number", int64_t{2});
        return p;
    }};
    // The last argument decides whether the filler runs. This event passes true and gets
    // level_number after its own three parameters; the next passes false and its parameter list
    // stays empty.
    analytics->CustomEvent(
        "game_start_level",
        AnalyticsParameters{{"is_tutorial_level", std::string("FALSE")}, {"secs", 1.5}, {"none", nullptr}},
        AnalyticsType::Default, true);
    analytics->CustomEvent("level_2_finished", {}, AnalyticsType::Firebase | AnalyticsType::Amplitude, false);

    const nlohmann::json all = nlohmann::json::parse(recorder.ReportText())["analytics_events"];
    ASSERT_EQ(all.size(), sentAtStartUp + 2) << all.dump(2);
    // Copies the tail of the array: with 3 events at start-up, elements 3 and 4 are kept.
    const nlohmann::json events(all.begin() + static_cast<std::ptrdiff_t>(sentAtStartUp), all.end());
    const nlohmann::json expected = nlohmann::json::parse(R"([
        {"name": "game_start_level",
         "parameters": [["is_tutorial_level", "FALSE"], ["secs", 1.5], ["none", null], ["level_number", 2]],
         "target": 18, "target_name": "Default"},
        {"name": "level_2_finished", "parameters": [], "target": 20, "target_name": "20"}
    ])");
    ASSERT_EQ(events, expected) << events.dump(2);
    // The whole number stays a whole number in the text.
    EXPECT_TRUE(events[0]["parameters"][3][1].is_number_integer());
}

TEST_F(RunRecorderTest, SavedDocumentsAreTheStoredTextsOfTheDataModels) {
    // Written by hand, as another program would; the report quotes the text as it is stored.
    const std::string userText = R"({"CurrentLevelNumber": 7,  "Items": []})";
    // The two spaces after the comma would be lost if the report parsed the text and wrote it out
    // again, so equality below proves that it is quoted unchanged.
    preferences->SetString(StorageKeys::USER, userText);
    preferences->DeleteKey(StorageKeys::GAME_CORE_DATA);
    preferences->SetInt(StorageKeys::NO_ADS, 1);  // a single value, not a document

    const nlohmann::json documents = nlohmann::json::parse(recorder.ReportText())["saved_documents"];
    ASSERT_TRUE(documents.is_object()) << documents.dump(2);
    // The deleted document still counts as one of the four: its key stays in the report with null
    // as its value.
    EXPECT_EQ(documents.size(), 4u) << documents.dump(2);
    EXPECT_EQ(documents[StorageKeys::USER], userText);
    ASSERT_TRUE(documents[StorageKeys::GAME_DATA].is_string());
    EXPECT_EQ(documents[StorageKeys::GAME_DATA], preferences->GetString(StorageKeys::GAME_DATA));
    EXPECT_TRUE(documents[StorageKeys::GAME_CORE_DATA].is_null()) << "never stored";
    EXPECT_FALSE(documents.contains(StorageKeys::NO_ADS));
}

// The states the game enters, each with its frame, as seen by looking at the current state after
// every frame; a recorder that is gone leaves no callback behind.
TEST(RunRecorderStatesTest, EachStateEntryIsRecordedWithItsFrame) {
    Log::SetConsoleEnabled(false);
    ApplicationSettings settings;
    settings.preferences = std::make_shared<MemoryPreferences>();
    settings.startScene.useVantrelLoadings = false;
    Application app(settings);
    RunRecorder recorder(app);
    // A second recorder on the same application, destroyed halfway to show that it unsubscribes
    // while the first goes on recording.
    auto gone = std::make_unique<RunRecorder>(app);
    app.Start();

    nlohmann::json seen = nlohmann::json::array();
    const BaseGameState* last = nullptr;
    std::shared_ptr<StateManagerProxy> proxy;
    auto runFrames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            app.Loop().RunFrames(1);
            // The proxy may not be bound in the early frames, so it is looked up again each frame
            // until found, then kept.
            proxy = proxy ? proxy : app.ProjectContainer().TryResolve<StateManagerProxy>();
            const BaseGameState* current = proxy ? proxy->CurrentState() : nullptr;
            if (current != nullptr && current != last) {
                // A number comes first and `seen` is an array, so the braces add one [frame, name]
                // pair, the shape the report uses.
                seen.push_back({app.Loop().FrameCount(), current->StateName()});
            }
            // Also set when there is no current state, so the same state entered again after such
            // a gap counts as a new entry.
            last = current;
        }
    };
    runFrames(300);
    ASSERT_NE(proxy, nullptr);
    ASSERT_TRUE(app.IsStartupFinished());
    // Taken with both recorders alive. Comparing with this count, not a fixed number, leaves room
    // for other subscribers.
    const size_t watching = proxy->StateEnterSubscribers.Count();
    gone.reset();
    EXPECT_EQ(proxy->StateEnterSubscribers.Count(), watching - 1);

    proxy->OnStateComplete();  // the menu's play control
    runFrames(30);

    const nlohmann::json states = nlohmann::json::parse(recorder.ReportText())["states"];
    EXPECT_EQ(states, seen);
    // Fatal, because the lines below index into the array.
    ASSERT_GE(states.size(), 4u) << states.dump();
    EXPECT_EQ(states[0][1], "LoadingState");
    EXPECT_EQ(states[1][1], "CustomMenuState");
    EXPECT_EQ(states[2][1], "CustomLevelStartState");
    Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace tidora
