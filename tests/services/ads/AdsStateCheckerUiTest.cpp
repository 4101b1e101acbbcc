/*
 * Drives a rewarded-video request that ends with nothing to show and reads back the popup the
 * player gets. The fixture binds the config, the simulator and the UI guard into one container, so
 * a request passes from the simulator through the guard to a NotificationPopupPanel. The table
 * covers the text without any localization, with an untranslated key and with a translated one,
 * then a request made while the guard is up, which must fail without a popup. The rows share the
 * container and the popup manager, so each row rebinds the localization and clears its popup.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/ui/NotificationPopupPanel.h"
#include "core/ui/PopupTestSupport.h"
#include "platform/localization/LanguageSource.h"
#include "platform/localization/Localization.h"
#include "services/ads/AdsPlacements.h"
#include "services/ads/AdsStateCheckerUi.h"
#include "services/ads/OrvelAdsSimulationConfig.h"
#include "services/ads/OrvelAdsSimulator.h"

namespace tidora {
namespace {

using AdsRewardCase = OrvelAdsSimulationConfig::AdsRewardCase;

// The popups of the UI framework with the simulator asking the guard's UI variant.
class AdsStateCheckerUiTest : public popup_test::PopupFixture {
protected:
    AdsStateCheckerUiTest() {
        // The simulator gets the fixture's own config object, so a reward case set later in a test
        // reaches requests that are already wired up.
        container.Bind<OrvelAdsSimulationConfig>().FromInstance(config);
        container.Bind<IAds>().To<OrvelAdsSimulator>().AsCached();
        container.Bind<IAdsStateChecker>().To<AdsStateCheckerUi>().AsSingle();
        ads = container.Resolve<IAds>();
        checker = std::dynamic_pointer_cast<AdsStateCheckerUi>(container.Resolve<IAdsStateChecker>());
    }

    std::string NotificationText() {
        // An empty result covers both a missing panel and a panel without the text.
        auto* panel = manager->TryGetPanel<NotificationPopupPanel>();
        Text* text = panel ? TextAt(*panel, "Message") : nullptr;
        return text ? text->GetText() : "";
    }

    std::shared_ptr<OrvelAdsSimulationConfig> config = std::make_shared<OrvelAdsSimulationConfig>();
    std::shared_ptr<IAds> ads;
    std::shared_ptr<AdsStateCheckerUi> checker;
};

TEST_F(AdsStateCheckerUiTest, NothingLoadedIsToldWithTheLocalizedNotification) {
    auto translated = std::make_shared<Localization>();
    auto source = std::make_shared<StringTableSource>("Tests");
    source->SetTable("English", {{AdsStateCheckerUi::NOT_AVAILABLE_KEY, "No video right now"}});
    translated->AddGlobalSource(source);

    struct Case {
        const char* name;
        std::shared_ptr<Localization> localization;  // null: none bound
        bool underShowing;
        const char* notification;  // null: none shown
    };
    const Case cases[] = {
        {"no texts", nullptr, false, "Error, try again"},
        {"key not translated", std::make_shared<Localization>(), false, "Error, try again"},
        {"translated", translated, false, "No video right now"},
        {"another request showing", translated, true, nullptr},
    };
    ASSERT_NE(checker, nullptr);
    config->SetRewardCase(AdsRewardCase::NoInternet);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        container.Unbind<Localization>();
        if (c.localization) {
            container.Bind<Localization>().FromInstance(c.localization);
        }
        // Set directly, without a first request, since the guard's flag is what makes the
        // simulator refuse.
        checker->SetIsUnderShowing(c.underShowing);

        std::string error;
        ads->TryShowRewardedVideo(
            nullptr, nullptr, [&](const std::string& code) { error = code; },
            AdsPlacements::REWARDED_STICKER);
        EXPECT_EQ(error, AdsErrorCodes::NOTHING_SHOWN);
        // -1 means that the condition was not met within 60 frames. A popup must take at least one
        // frame to appear, as 0 fails the assertion further down.
        const int frames = FramesUntil([this] { return manager->IsShow<NotificationPopupPanel>(); }, 60);
        if (c.notification == nullptr) {
            EXPECT_EQ(frames, -1);
            continue;
        }
        ASSERT_GT(frames, 0);
        EXPECT_EQ(NotificationText(), c.notification);
        manager->HidePanel<NotificationPopupPanel>({}, true);
        // A panel still registered here could satisfy the next row's wait before that row's own
        // popup exists.
        FramesUntil([this] { return manager->RegisteredCount() == 0; });
    }
}

}  // namespace
}  // namespace tidora
