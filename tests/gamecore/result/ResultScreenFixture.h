/*
 * Builds the surroundings in which a test plays a level end and watches the result screen react.
 * The fixture binds its own player, configurations, ads and analytics in a child container, so a
 * test changes them through the members and the bound objects are the same ones. EndLevel fires
 * the session so that the filler can complete it, then shows it, and WhenShown runs frames until a
 * panel is up. Subscriptions on the proxy and the signal bus feed the counters and frame numbers
 * that tests compare, while ScriptedAds holds a video's callbacks until the test ends it.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/ui/PopupTestSupport.h"
#include "core/ui/ShowPanelSignal.h"
#include "core/ui/UIManager.h"
#include "data/IAutoBindDataModel.h"
#include "data/rewards/CoinsAwaiter.h"
#include "data/rewards/CoinsPanel.h"
#include "data/rewards/RewardTypes.h"
#include "data/user/User.h"
#include "gamecore/config/GameCoreConfig.h"
#include "gamecore/levels/LevelMultipliersConfig.h"
#include "gamecore/result/LosePanel.h"
#include "gamecore/result/MoneyProfitWidget.h"
#include "gamecore/result/ResultPanel.h"
#include "gamecore/result/ResultScreenController.h"
#include "gamecore/result/ResultScreenData.h"
#include "gamecore/result/ResultScreenSessionFiller.h"
#include "gamecore/result/ResultTypes.h"
#include "gamecore/states/SessionArgsSignal.h"
#include "gamecore/states/StateManagerProxy.h"
#include "platform/container/SignalBus.h"
#include "platform/content/SceneObjectCopier.h"
#include "platform/render/RenderTypes.h"
#include "services/ads/IAds.h"
#include "services/analytics/AnalyticsEventLog.h"

namespace tidora::result_test {

// Rewarded videos that end when the test says so.
class ScriptedAds : public IAds {
public:
    Event<bool>& EventRewardedVideoAvailabilityChanged() override { return m_availability; }
    // The events without arguments share one object, as nothing in this class raises them. Raising
    // m_event would reach the subscribers of all of them at once.
    Event<>& EventRewardedVideoAdShowFailed() override { return m_event; }
    Event<>& EventRewardedVideoAdRequested() override { return m_event; }
    Event<>& EventRewardedVideoAdStarted() override { return m_event; }
    Event<>& EventRewardedVideoAdRewarded() override { return m_event; }
    Event<>& EventRewardedVideoAdClicked() override { return m_event; }
    Event<>& EventRewardedVideoAdCanceled() override { return m_event; }
    Event<>& EventRewardedVideoAdClosed() override { return m_event; }
    Event<>& EventInterstitialAdRequested() override { return m_event; }
    Event<>& EventInterstitialAdClicked() override { return m_event; }
    Event<>& EventInterstitialAdClosed() override { return m_event; }
    Event<>& EventInterstitialAdShowFailed() override { return m_event; }
    Event<>& EventBannerAdClicked() override { return m_event; }
    bool IsSkipRewardedVideo() const override { return false; }
    void SetIsSkipRewardedVideo(bool) override {}
    // A video is on offer at any time, so a click on a revive button is not held back by missing
    // ads.
    bool IsRewardedVideoAvailable() const override { return true; }
    bool IsSkipInterstitial() const override { return false; }
    void SetIsSkipInterstitial(bool) override {}
    bool IsInterstitialAvailable() const override { return false; }
    // Only stores the callbacks and notes the placement; nothing runs until the test calls Finish
    // or Close. A second call replaces the callbacks of the first, while placements keeps growing.
    void TryShowRewardedVideo(std::function<void()> onClosed, std::function<void()> onFinishedSuccess,
                              std::function<void(const std::string&)> onError,
                              const std::string& placement) override {
        closed = std::move(onClosed);
        finished = std::move(onFinishedSuccess);
        error = std::move(onError);
        placements.push_back(placement);
    }
    bool ShowInterstitial(const std::string&) override { return false; }
    void DisplayBanner() override {}
    void HideBanner() override {}
    void ClearInterstitialTimer() override {}
    void StopInterstitialCooldown() override {}
    void OnShareAdsDataValueSet(AnalyticsStatus) override {}

    // The video was watched to the end, then left the screen.
    void Finish() {
        // The callback is moved out of the member before it runs, so a callback that leads back
        // into Finish or Close cannot run it a second time.
        if (auto run = std::exchange(finished, nullptr)) {
            run();
        }
        // The closed callback follows the success callback, so code under test sees both for a
        // video watched to the end.
        Close();
    }
    void Close() {
        // Dropping the success callback first means that a video closed early can no longer be
        // finished: a later Finish would run neither callback.
        finished = nullptr;
        if (auto run = std::exchange(closed, nullptr)) {
            run();
        }
    }

    std::function<void()> closed;
    std::function<void()> finished;
    // Kept for a test to call by hand; neither Finish nor Close runs or clears it.
    std::function<void(const std::string&)> error;
    std::vector<std::string> placements;

private:
    Event<bool> m_availability;
    Event<> m_event;
};

// The shipped result panels under the UI manager, in a container shaped like the game core's: the
// state proxy, the player, the configurations and the result screen's controller and filler. The
// result panel is the framework's own layout (fixtures/FrameworkResultPanel.json), whose coins
// widget is the framework's: the shipped one holds the game's pendulum.
class ResultScreenFixture : public popup_test::PopupFixture {
protected:
    ResultScreenFixture()
        : PopupFixture(true, {}, [](const std::filesystem::path& content) {
              // The layout is found beside this header through __FILE__, so the source tree must
              // be present when the tests run. Without overwrite_existing the copy would fail on a
              // ResultPanel.json that is already in the content folder.
              std::filesystem::copy_file(
                  std::filesystem::path(__FILE__).parent_path() / "fixtures/FrameworkResultPanel.json",
                  content / "ui/panels/ResultPanel.json", std::filesystem::copy_options::overwrite_existing);
          }) {
        AutoBindDataModels models;
        RegisterResultTypes(*registry, *components, models);
        RegisterRewardTypes(*registry, *components);
        RegisterRenderTypes(*registry, *components);
        bus->DeclareSignal<CoinsAwaiter>(SignalSubscribers::Optional);
        bus->DeclareSignal<SessionArgsSignal>(SignalSubscribers::Optional);
        // For a player on level 4 the entry keyed 3 applies, which gives the multipliers 4, 3 and
        // 2 for the first, second and third try.
        user->Data()->CurrentLevelNumber = 4;
        config->m_levelMultipliersItems = {{0, {2}}, {3, {4, 3, 2}}};
        // The bound instances are the fixture's own members, so a test can still change gameCore
        // or user after this constructor, as long as it does so before EndLevel.
        module->Bind<User>().FromInstance(user);
        module->Bind<SceneObjectCopier>().FromInstance(
            std::make_shared<SceneObjectCopier>(assets->Content()));
        module->Bind<GameCoreConfig>().FromInstance(gameCore);
        module->Bind<LevelMultipliersConfig>().FromInstance(config);
        module->Bind<ResultScreenData>().FromInstance(resultData);
        module->Bind<IAds>().FromInstance(ads);
        module->Bind<IAnalytics>().FromInstance(analytics);
        module->BindInterfacesAndSelfTo<StateManagerProxy>().FromInstance(proxy);
        module->BindInterfacesAndSelfTo<ResultScreenController>().AsSingle();
        // No code in the fixture asks for the filler, so NonLazy has it made with the module; it
        // must be there before EndLevel fires the first session.
        module->Bind<ResultScreenSessionFiller>().AsSingle().NonLazy();
        module->Build();
        controller = module->Resolve<ResultScreenController>();
        restarts = proxy->OnLevelRestartEvent.Subscribe([this] { ++restartCount; });
        toMenu = proxy->OnReturnToMenuEvent.Subscribe([this] { ++returnCount; });
        // Only the latest show of each name is kept, and a signal without a panel is filed under
        // the empty name.
        shows = bus->Subscribe<ShowPanelSignal>([this](const ShowPanelSignal& signal) {
            lastShowFrame[signal.Panel ? signal.Panel->Name() : ""] = static_cast<int64_t>(loop.FrameCount());
        });
        // Drops what the setup logged, so that the tests' counts of warnings and errors cover only
        // their own steps.
        log.Clear();
    }
    void TearDown() override {
        // The result screen is taken down while the manager and the containers of the base fixture
        // are still in place.
        controller->Hide();
        PopupFixture::TearDown();
    }

    // A session as a level-end state makes it: fired to the filler, then shown.
    std::shared_ptr<SessionArgs> EndLevel(bool isWin, double coins = 100, int restartsLeft = 0) {
        auto session = std::make_shared<SessionArgs>();
        session->IsWin = isWin;
        session->RestartsCount = restartsLeft;
        // Only the coins are set here; the multiplier and the outcome in this record are filled in
        // by the filler.
        session->GetOrCreateWidgetArgs<MoneyProfitData>()->SoftMoneyProfit = coins;
        // The signal has to come before ShowResult, because the filler adds the missing widget
        // records to this same session and the panels are then shown from it.
        bus->Fire(SessionArgsSignal{session});
        controller->ShowResult(session, *module);
        return session;
    }
    // Runs up to the given number of frames, by default 120 or two seconds, and gives null if the
    // panel is still not shown. The state is asked again after the wait, since the wait can also
    // end by running out of frames. The manager keeps ownership of the panel.
    template <typename T>
    T* WhenShown(int frames = 120) {
        FramesUntil([this] { return manager->IsShow<T>(); }, frames);
        return manager->IsShow<T>() ? manager->TryGetPanel<T>() : nullptr;
    }
    // Null stands both for a missing result panel and for a panel without a coins widget.
    MoneyProfitWidget* CoinsWidget() const {
        ResultPanel* panel = manager->TryGetPanel<ResultPanel>();
        return panel ? panel->GetComponentInChildren<MoneyProfitWidget>(true) : nullptr;
    }
    // The names come in the order in which the events were recorded, so tests can compare whole
    // sequences.
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& sent : analytics->Events()) {
            names.push_back(sent.event.Name());
        }
        return names;
    }
    static void Click(Button* button) {
        // A fatal assertion only leaves this helper, not the test that called it, so a null button
        // is reported and the test goes on.
        ASSERT_NE(button, nullptr);
        button->Click();
    }

    // These initialisers run after the base constructor, which is why the container can be used
    // here, and before the constructor body, which binds the objects.
    std::shared_ptr<SignalBus> bus = container.Resolve<SignalBus>();
    std::shared_ptr<User> user = std::make_shared<User>();
    std::shared_ptr<GameCoreConfig> gameCore = std::make_shared<GameCoreConfig>();
    std::shared_ptr<LevelMultipliersConfig> config = std::make_shared<LevelMultipliersConfig>();
    std::shared_ptr<ResultScreenData> resultData = std::make_shared<ResultScreenData>();
    std::shared_ptr<ScriptedAds> ads = std::make_shared<ScriptedAds>();
    std::shared_ptr<AnalyticsEventLog> analytics = std::make_shared<AnalyticsEventLog>();
    std::shared_ptr<StateManagerProxy> proxy = std::make_shared<StateManagerProxy>();
    std::unique_ptr<DependencyContainer> module = container.CreateChild();
    std::shared_ptr<ResultScreenController> controller;
    // Frames since the panel of that name (its root object's) last started its show.
    int FramesSinceShow(const std::string& panelName) const {
        const auto found = lastShowFrame.find(panelName);
        // A panel that was never shown gives -1. One shown at frame 100 gives 60 at frame 160.
        return found == lastShowFrame.end()
                   ? -1
                   : static_cast<int>(static_cast<int64_t>(loop.FrameCount()) - found->second);
    }

    Disposable restarts;
    Disposable toMenu;
    Disposable shows;
    // Keyed by the name of the panel's root object, such as LosePanel.
    std::map<std::string, int64_t> lastShowFrame;
    int restartCount = 0;
    int returnCount = 0;
};

}  // namespace tidora::result_test
