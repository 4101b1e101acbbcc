#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/analytics/AnalyticsEventLog.h"
#include "support/TestEngine.h"

namespace tidora {
namespace {

class LocalAnalyticsLogTest : public test::EngineTest {
protected:
    LocalAnalyticsLogTest() {
        // Two owners of default values, as the game registers them; the values are read at each send.
        analytics.ParametersFiller().push_back([this](AnalyticsParameters p) {
            p.Set("level_number", int64_t{level});
            p.Set("sublevel_id", std::to_string(level) + "_1");
            return p;
        });
        analytics.ParametersFiller().push_back([](AnalyticsParameters p) {
            p.Set("coins", 12.5);
            return p;
        });
    }

    int level = 3;
    AnalyticsEventLog analytics;
};

TEST_F(LocalAnalyticsLogTest, KeepsEachEventAsSentWithItsTargetInOrder) {
    IAnalytics& contract = analytics;
    contract.CustomEvent("game_start_level", AnalyticsParameters{{"is_tutorial_level", std::string("FALSE")}},
                         AnalyticsType::Default, true);
    contract.CustomEvent("sessions_start_5", AnalyticsParameters{{"count", int64_t{5}}, {"none", nullptr}},
                         AnalyticsType::UA, false);
    level = 4;
    contract.CustomEvent(AnalyticsEvent("test_event"), AnalyticsType::All, true);
    contract.CustomEvent("ab_segment", {}, static_cast<AnalyticsType>(3), false);

    struct Expected {
        const char* name;
        AnalyticsParameters parameters;
        AnalyticsType target;
    };
    const std::vector<Expected> expected = {
        // The event's own parameters first, then the defaults in filler order.
        {"game_start_level",
         {{"is_tutorial_level", std::string("FALSE")},
          {"level_number", int64_t{3}},
          {"sublevel_id", std::string("3_1")},
          {"coins", 12.5}},
         AnalyticsType::Default},
        // Without the defaults the event is kept exactly as given.
        {"sessions_start_5", {{"count", int64_t{5}}, {"none", nullptr}}, AnalyticsType::UA},
        // The defaults as they are when the event is sent, not when the log was made.
        {"test_event",
         {{"level_number", int64_t{4}}, {"sublevel_id", std::string("4_1")}, {"coins", 12.5}},
         AnalyticsType::All},
        {"ab_segment", {}, static_cast<AnalyticsType>(3)},
    };
    ASSERT_EQ(analytics.Events().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(analytics.Events()[i].event.Name(), expected[i].name);
        EXPECT_EQ(analytics.Events()[i].event.Parameters(), expected[i].parameters);
        EXPECT_EQ(analytics.Events()[i].target, expected[i].target);
    }

    // One line each, naming the target.
    ASSERT_EQ(log.Lines().size(), expected.size());
    EXPECT_EQ(log.Lines()[0].severity, LogSeverity::Info);
    EXPECT_EQ(log.Lines()[0].text,
              "Analytics event for Default: game_start_level (\"is_tutorial_level\": \"FALSE\", "
              "\"level_number\": \"3\", \"sublevel_id\": \"3_1\", \"coins\": \"12.5\")");
    EXPECT_EQ(log.Lines()[3].text, "Analytics event for 3: ab_segment ()");
}

}  // namespace
}  // namespace tidora
