/*
 * Pins down the values and text forms that the analytics types give their callers: service bit
 * masks, consent status, event text and default parameters. The tests of plain values come first;
 * those that expect log lines, or rule them out, derive from EngineTest and read its log. Default
 * parameters come from a list of filler functions that hand one parameter set along, and the
 * result is placed behind the event's own parameters. The dummy at the end accepts events without
 * running a filler and writes a log line when consent changes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/analytics/AnalyticsEvent.h"
#include "services/analytics/AnalyticsStatus.h"
#include "services/analytics/AnalyticsType.h"
#include "services/analytics/DefaultParameters.h"
#include "services/analytics/OrvelAnalitycsDummy.h"
#include "support/TestEngine.h"

namespace tidora {
namespace {

using test::EngineTest;

TEST(AnalyticsTypeTest, BitValuesAreFixed) {
    struct Case {
        AnalyticsType type;
        uint32_t bits;
    };
    // The composites are sums of the single bits: UA is 4 + 8 = 12, Default is 2 + 16 = 18, and
    // All is 2 + 4 + 8 + 16 = 30. All therefore leaves out Facebook's bit 1.
    const Case cases[] = {
        {AnalyticsType::Facebook, 1},  {AnalyticsType::AppMetrica, 2}, {AnalyticsType::Firebase, 4},
        {AnalyticsType::Appsflyer, 8}, {AnalyticsType::Amplitude, 16}, {AnalyticsType::UA, 12},
        {AnalyticsType::Default, 18},  {AnalyticsType::All, 30},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<uint32_t>(c.type), c.bits) << ToString(c.type);
    }
}

TEST(AnalyticsTypeTest, CompositeMasksNameTheirServices) {
    struct Case {
        AnalyticsType mask;
        AnalyticsType service;
        bool included;
    };
    // Inclusion follows the bits: Default is 18, and 18 & 4 is 0, so Firebase is not in it. The
    // last row fixes that None is not part of a mask; a plain (mask & service) == service test
    // would answer true for a service without bits.
    const Case cases[] = {
        {AnalyticsType::Default, AnalyticsType::AppMetrica, true},
        {AnalyticsType::Default, AnalyticsType::Amplitude, true},
        {AnalyticsType::Default, AnalyticsType::Firebase, false},
        {AnalyticsType::Default, AnalyticsType::Facebook, false},
        {AnalyticsType::UA, AnalyticsType::Firebase, true},
        {AnalyticsType::UA, AnalyticsType::Appsflyer, true},
        {AnalyticsType::UA, AnalyticsType::AppMetrica, false},
        {AnalyticsType::All, AnalyticsType::AppMetrica, true},
        {AnalyticsType::All, AnalyticsType::Firebase, true},
        {AnalyticsType::All, AnalyticsType::Appsflyer, true},
        {AnalyticsType::All, AnalyticsType::Amplitude, true},
        {AnalyticsType::All, AnalyticsType::Facebook, false},
        {AnalyticsType::Firebase, AnalyticsType::None, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HasAnalyticsType(c.mask, c.service), c.included)
            << ToString(c.mask) << " / " << ToString(c.service);
    }
}

TEST(AnalyticsStatusTest, AwaitingCountsAsEnabled) {
    EXPECT_TRUE(AnalyticsStatusExtension::IsEnabled(AnalyticsStatus::Enabled));
    EXPECT_TRUE(AnalyticsStatusExtension::IsEnabled(AnalyticsStatus::Awaiting));
    EXPECT_FALSE(AnalyticsStatusExtension::IsEnabled(AnalyticsStatus::Disabled));
}

TEST(AnalyticsEventTest, TextFormListsParametersInTheOrderAdded) {
    EXPECT_EQ(AnalyticsEvent("game_start_level").ToString(), "game_start_level ()");

    AnalyticsEvent event("ad_rewarded_fail");
    // Values of every kind come out in quotes: the number 12 as "12", 2.5 as "2.5", and nullptr as
    // an empty pair. An event without parameters still gets its "()".
    event.AddParameter("fail_reason", std::string("RewardedVideo is not ready"))
        .AddParameter("level_number", int64_t{12})
        .AddParameter("secs_in_game", 2.5)
        .AddParameter("placement", nullptr);
    EXPECT_EQ(event.ToString(),
              "ad_rewarded_fail (\"fail_reason\": \"RewardedVideo is not ready\", \"level_number\": \"12\", "
              "\"secs_in_game\": \"2.5\", \"placement\": \"\")");
}

class AnalyticsEventLogTest : public EngineTest {};

TEST_F(AnalyticsEventLogTest, RepeatedParameterIsLoggedAndTheFirstValueKept) {
    AnalyticsEvent event("game_complete_sublevel");
    event.AddParameter("coins", int64_t{5}).AddParameter("coins", int64_t{7});

    // Adding a name twice neither overwrites nor appends: 5 stays, 7 is dropped, and the error
    // must name the key. A value can therefore not be corrected by adding it again.
    ASSERT_EQ(event.Parameters().Size(), 1u);
    EXPECT_EQ(*event.Parameters().Find("coins"), AnalyticsValue{int64_t{5}});
    EXPECT_EQ(log.Count(LogSeverity::Error, "coins"), 1u);
}

TEST_F(AnalyticsEventLogTest, DefaultParametersAreAddedOnlyWhenAsked) {
    // Records which fillers ran and in what order, so the run without defaults can be shown to
    // call none of them.
    std::vector<std::string> order;
    std::vector<ParametersFillerFunction> fillers = {
        [&](AnalyticsParameters p) {
            order.push_back("first");
            p.Set("level_number", int64_t{3});
            return p;
        },
        nullptr,  // an empty slot is skipped
        [&](AnalyticsParameters p) {
            order.push_back("second");
            // Each filler sees what the ones before it produced.
            p.Set("sublevel_id", p.Contains("level_number") ? std::string("3_1") : std::string("missing"));
            // The event already has its own placement, so this value must lose to "win_screen" in
            // the merged result.
            p.Set("placement", std::string("default"));
            return p;
        },
    };
    AnalyticsEvent own("offer_show_popup", AnalyticsParameters{{"placement", std::string("win_screen")}});

    const AnalyticsEvent plain = WithDefaultParameters(own, fillers, false);
    EXPECT_EQ(plain.Parameters(), own.Parameters());
    EXPECT_TRUE(order.empty());

    // The same event is used for both calls, so the helper must return a new event and leave its
    // input unchanged.
    const AnalyticsEvent full = WithDefaultParameters(own, fillers, true);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    // The event's own parameters come first; a default with a taken name is dropped and logged.
    EXPECT_EQ(full.ToString(),
              "offer_show_popup (\"placement\": \"win_screen\", \"level_number\": \"3\", "
              "\"sublevel_id\": \"3_1\")");
    EXPECT_EQ(log.Count(LogSeverity::Error, "placement"), 1u);
}

class OrvelAnalitycsDummyTest : public EngineTest {};

TEST_F(OrvelAnalitycsDummyTest, SendingDoesNothing) {
    OrvelAnalitycsDummy analytics;
    // The calls go through the interface, so its overloads and default behaviour are what a real
    // caller would get.
    IAnalytics& contract = analytics;
    EXPECT_TRUE(contract.ParametersFiller().empty());

    int fillerRuns = 0;
    // The counter would reveal a filler run even though the dummy keeps no event to inspect.
    contract.ParametersFiller().push_back([&](AnalyticsParameters p) {
        ++fillerRuns;
        return p;
    });
    contract.CustomEvent("game_start_level", AnalyticsParameters{{"coins", int64_t{1}}},
                         AnalyticsType::Default, true);
    contract.CustomEvent("ab_segment", {}, AnalyticsType::All, false);
    contract.CustomEvent(AnalyticsEvent("test_event"), AnalyticsType::All, true);

    // Two of the three events ask for default parameters, and still no filler may run.
    EXPECT_EQ(fillerRuns, 0);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(OrvelAnalitycsDummyTest, ConsentChangeIsLogged) {
    OrvelAnalitycsDummy analytics;
    analytics.OnShareAnalyticsDataValueSet(AnalyticsStatus::Awaiting);
    analytics.OnShareAnalyticsDataValueSet(AnalyticsStatus::Disabled);

    // One line per change, at Info level. The IsEnabled part follows the status rule tested above,
    // so Awaiting gives true; the whole text is compared, and a change of wording breaks this
    // test.
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].severity, LogSeverity::Info);
    EXPECT_EQ(log.Lines()[0].text,
              "OrvelAnalitycsDummy. OnShareAnalyticsDataValueSet: Awaiting (IsEnabled=true)");
    EXPECT_EQ(log.Lines()[1].text,
              "OrvelAnalitycsDummy. OnShareAnalyticsDataValueSet: Disabled (IsEnabled=false)");
}

}  // namespace
}  // namespace tidora
