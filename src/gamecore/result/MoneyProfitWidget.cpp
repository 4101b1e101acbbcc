/*
 * Shows the coins of a play and credits them once, plain or multiplied. ShowWidget opens the coins
 * panel and sets up one of two layouts by IsWin, binding only the controls of that layout. The
 * yes, no thanks and continue actions lead to Credit, which stores the new total and starts the
 * coin flight; the flight's callback, or Credit itself when there is no coins panel, calls End to
 * hide both panels. Two flags guard this: m_received stops a second credit and m_ended a second
 * end, and each valid show resets them.
 */
#include "gamecore/result/MoneyProfitWidget.h"

#include "core/ui/UIManager.h"
#include "core/utils/GameStrings.h"
#include "data/rewards/CoinsAwaiter.h"
#include "data/rewards/CoinsPanel.h"
#include "data/rewards/CoinsPanelData.h"
#include "data/user/User.h"
#include "gamecore/config/GameCoreConfig.h"
#include "gamecore/levels/LevelMultipliersConfig.h"
#include "gamecore/result/ResultPanel.h"
#include "gamecore/result/ResultScreenData.h"
#include "gamecore/states/GameStateInterfaces.h"
#include "platform/container/DependencyContainer.h"
#include "platform/container/SignalBus.h"
#include "platform/content/ComponentTypes.h"
#include "platform/log/Log.h"
#include "platform/types/TypeBuilder.h"
#include "platform/ui/UiRect.h"
#include "services/ads/IAds.h"
#include "services/analytics/AnalyticsEventNames.h"
#include "services/analytics/IAnalytics.h"

namespace tidora {

namespace {

// Accepts null, as does ObjectOf below, so that a layout may leave out controls and groups without
// a check at each call.
void SetShown(SceneObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

SceneObject* ObjectOf(::tidora::Button* button) {
    return button ? &button->Object() : nullptr;
}

}  // namespace

void MoneyProfitWidget::Inject(DependencyContainer& container) {
    m_container = &container;
    m_resultScreenData = container.TryResolve<ResultScreenData>();
    // Held as a weak reference, unlike the services around it, so each use locks it first and does
    // without the panels if the manager has gone.
    m_uiManager = container.TryResolve<UIManager>();
    m_levelMultipliersConfig = container.TryResolve<LevelMultipliersConfig>();
    m_gameCoreConfig = container.TryResolve<GameCoreConfig>();
    m_ads = container.TryResolve<IAds>();
    m_user = container.TryResolve<User>();
    m_analytics = container.TryResolve<IAnalytics>();
    m_signalBus = container.TryResolve<SignalBus>();
    m_levelResult = container.TryResolve<ILevelResult>();
    if (!m_user) {
        Log::WarningFormat("Coins widget {0}: no User, no coins can be credited", Name());
    }
}

::tidora::Button* MoneyProfitWidget::ContinueControl() const {
    // The flag picks the short or the normal control here and in ReplayControl. Binding and the
    // coin flight's origin both ask this method, so they agree on the control.
    return (m_isShortNoMultiplier ? m_noMultiplierContinueShort : m_noMultiplierContinue).Get();
}

::tidora::Button* MoneyProfitWidget::DeclineControl() const {
    return m_received ? nullptr : m_NoThanksButton.Get();
}

::tidora::Button* MoneyProfitWidget::ReplayControl() const {
    return (m_isShortNoMultiplier ? m_noMultiplierReplayShort : m_noMultiplierReplay).Get();
}

void MoneyProfitWidget::ShowWidget(UIPanelDataPtr widgetData, bool immediate) {
    UiAnimatedWidgetOf::ShowWidget(std::move(widgetData), immediate);
    const std::shared_ptr<MoneyProfitData> data = Data();
    // Rejected records leave before the flags are reset, the coins panel is opened or any control
    // is bound.
    if (!data || !data->HasMultiplier() || data->SoftMoneyProfit <= 0) {
        HideWidget(true);
        return;
    }
    m_received = false;
    m_ended = false;
    // Opened at the show and not at the click, because Credit starts a flight only if this panel
    // is already up.
    if (const std::shared_ptr<UIManager> manager = m_uiManager.lock()) {
        manager->ShowPanel<CoinsPanel>(std::make_shared<CoinsPanelData>(Vector2{
                                           m_coinsPanelAnchorPosition.x, m_coinsPanelAnchorPosition.y}),
                                       m_container);
    }
    if (Text* text = m_moneyProfitText.Get()) {
        text->SetText(GameStrings::GetMoneyShortVariant(data->SoftMoneyProfit, "0"));
    }
    // Has to follow SetText, so that the group is arranged around the new amount.
    if (UiLayoutGroup* layout = m_profitLayout.Get()) {
        if (const UiRect* rect = layout->GetComponent<UiRect>()) {
            layout->Arrange(*rect);
        }
    }
    // Removes bindings left by an earlier show; otherwise a win shown after a fail could still
    // react to the continue and replay controls.
    UnbindAll();
    // Every control of the other kind of show is put away, the short and the normal ones alike.
    for (::tidora::Button* button : {m_noMultiplierContinue.Get(), m_noMultiplierContinueShort.Get(),
                                     m_noMultiplierReplay.Get(), m_noMultiplierReplayShort.Get()}) {
        SetShown(ObjectOf(button), false);
    }
    if (data->IsWin) {
        SendOffer(AnalyticsEventNames::OFFER_SHOW_POPUP);
        SetShown(m_noMultiplierGroup.Get(), false);
        SetShown(m_multiplierGroup.Get(), true);
        SetShown(ObjectOf(m_multiplierYesButton.Get()), true);
        if (Text* title = m_multiplierYesTitleText.Get()) {
            title->SetText("x" + std::to_string(data->Multiplier));
        }
        Bind(m_multiplierYesButton.Get(), m_yesSubscription, &MoneyProfitWidget::OnMultiplierYesClicked);
        Bind(m_NoThanksButton.Get(), m_noThanksSubscription, &MoneyProfitWidget::OnNoThanksClicked);
        // Hidden although its click is already bound: RevealNoThanks switches it on after the
        // delay.
        SetShown(ObjectOf(m_NoThanksButton.Get()), false);
        // A second show within the delay would otherwise leave the former routine running, and it
        // would reveal the button too early.
        StopNoThanksReveal();
        m_nothanksSequence = StartRoutine(RevealNoThanks());
        // With 50 coins and a multiplier of 3 the title reads "x3" and this text stands for 150,
        // the same product that a finished video credits.
        if (Text* multiplied = m_multiplierProfitText.Get()) {
            multiplied->SetText(
                GameStrings::GetMoneyShortVariant(data->SoftMoneyProfit * data->Multiplier, "0"));
        }
        return;
    }
    // After a fail there is no offer to wait for, so "no thanks" is visible at once and no show
    // event is sent.
    SetShown(m_multiplierGroup.Get(), false);
    SetShown(m_noMultiplierGroup.Get(), true);
    SetShown(ObjectOf(m_NoThanksButton.Get()), true);
    Bind(m_NoThanksButton.Get(), m_noThanksSubscription, &MoneyProfitWidget::OnNoThanksClicked);
    // With the flag off, the replay control stays hidden by the loop above and has no click bound.
    if (m_isReplayButton) {
        SetShown(ObjectOf(ReplayControl()), true);
        Bind(ReplayControl(), m_replaySubscription, &MoneyProfitWidget::OnReplayClicked);
    }
    // The continue control is authored for layouts that show it; it credits like "no thanks"
    // without counting a declined offer.
    Bind(ContinueControl(), m_continueSubscription, &MoneyProfitWidget::OnContinueClicked);
}

void MoneyProfitWidget::HideWidget(bool immediate) {
    UiAnimatedWidgetOf::HideWidget(immediate);
    // Without this the waiting routine could switch the button on after the widget was hidden.
    StopNoThanksReveal();
    UnbindAll();
}

Routine MoneyProfitWidget::RevealNoThanks() {
    co_await WaitSeconds{m_delayShowNoThanks};
    SetShown(ObjectOf(m_NoThanksButton.Get()), true);
    // The routine has finished its work, so it drops its own handle and leaves nothing for
    // StopNoThanksReveal to stop.
    m_nothanksSequence = {};
}

void MoneyProfitWidget::StopNoThanksReveal() {
    StopRoutine(m_nothanksSequence);
}

void MoneyProfitWidget::Bind(::tidora::Button* button, Disposable& subscription,
                             void (MoneyProfitWidget::*action)()) {
    // Disposing first keeps one handler per subscription however often a control is bound. With a
    // null button the subscription simply stays empty.
    subscription.Dispose();
    if (button != nullptr) {
        subscription = button->EventClick.Subscribe([this, action] { (this->*action)(); });
    }
}

void MoneyProfitWidget::UnbindAll() {
    m_yesSubscription.Dispose();
    m_noThanksSubscription.Dispose();
    m_continueSubscription.Dispose();
    m_replaySubscription.Dispose();
}

void MoneyProfitWidget::OnMultiplierYesClicked() {
    if (m_received || !Data()) {
        return;
    }
    // Sent on the click, before it is known whether a video can be shown, so it counts accepted
    // offers and not earned rewards.
    SendOffer(AnalyticsEventNames::OFFER_ACCEPT_POPUP);
    if (!m_ads) {
        Log::WarningFormat("Coins widget {0}: no ads service, the offer cannot be taken", Name());
        return;
    }
    ObjectRef<MoneyProfitWidget> self(this);
    // Only the middle callback, the reward, does anything. A video that ends without it changes no
    // state here, so the player can still try again or decline.
    m_ads->TryShowRewardedVideo(
        {},
        [self] {
            MoneyProfitWidget* widget = self.Get();
            // The video may end after the widget has gone, or after "no thanks" credited the plain
            // amount while it ran: nothing is credited twice.
            if (widget == nullptr || widget->m_received || !widget->Data()) {
                return;
            }
            if (widget->m_resultScreenData) {
                // Starts the count of refusals again: after three "no thanks" the index has gone
                // up by 3, and one finished video sets it back to 0.
                widget->m_resultScreenData->Data()->ProfitMultiplierTryIndex = 0;
            }
            // The coins are about to be credited, so a decline control that has not appeared yet
            // must not appear any more.
            widget->StopNoThanksReveal();
            widget->Credit(widget->Data()->SoftMoneyProfit * widget->Data()->Multiplier,
                           ObjectOf(widget->m_multiplierYesButton.Get()));
        },
        {}, m_placementPopupName);
}

void MoneyProfitWidget::OnNoThanksClicked() {
    if (m_received || !Data()) {
        return;
    }
    SendOffer(AnalyticsEventNames::OFFER_SKIP_POPUP);
    if (m_resultScreenData) {
        ++m_resultScreenData->Data()->ProfitMultiplierTryIndex;
    }
    Credit(Data()->SoftMoneyProfit, ObjectOf(m_NoThanksButton.Get()));
}

void MoneyProfitWidget::OnContinueClicked() {
    if (m_received || !Data()) {
        return;
    }
    Credit(Data()->SoftMoneyProfit, ObjectOf(ContinueControl()));
}

void MoneyProfitWidget::OnReplayClicked() {
    // Replay credits nothing and leaves m_received as it is; it only passes the restart on.
    if (m_levelResult) {
        m_levelResult->OnLevelRestart();
    }
}

void MoneyProfitWidget::Credit(double money, SceneObject* origin) {
    // The callers have checked this flag; setting it before the signal is fired means that a click
    // or reward arriving from here on finds the coins taken.
    m_received = true;
    const std::shared_ptr<UIManager> manager = m_uiManager.lock();
    const bool panelShown = manager && manager->IsShow<CoinsPanel>();
    if (panelShown && m_signalBus && m_signalBus->IsDeclared<CoinsAwaiter>()) {
        ObjectRef<MoneyProfitWidget> self(this);
        // Fired before the stored total changes. With 100 coins and a gain of 50, the signal
        // carries 50 while CoinsCount() still gives 100; the lines after it make that 150.
        m_signalBus->Fire(CoinsAwaiter(money, origin, [self] {
            // The flight may outlast the widget, so the callback looks it up again instead of
            // holding a plain pointer.
            if (MoneyProfitWidget* widget = self.Get()) {
                widget->End();
            }
        }));
    }
    // Stored and saved right away, so the credit does not depend on the flight reaching its end.
    if (m_user) {
        m_user->SetCoinsCount(m_user->CoinsCount() + money);
        m_user->Save();
    }
    // Without a coins panel no flight was started, so no callback would end the screen and it has
    // to end here. A zero amount ends it here as well.
    if (money == 0 || !panelShown) {
        Log::Warning(NOT_FILLED_WARNING);
        End();
    }
}

void MoneyProfitWidget::End() {
    // The flight's callback, the coins panel's hide and a credit without a flight may each end the
    // screen: it ends once.
    if (m_ended) {
        return;
    }
    // Set before the panels are hidden, so that a hide leading back into this method returns at
    // the check above.
    m_ended = true;
    const std::shared_ptr<UIManager> manager = m_uiManager.lock();
    if (!manager) {
        return;
    }
    if (manager->IsShow<ResultPanel>()) {
        manager->HidePanel<ResultPanel>();
    }
    if (manager->IsShow<CoinsPanel>()) {
        manager->HidePanel<CoinsPanel>();
    }
}

void MoneyProfitWidget::SendOffer(const char* eventName) const {
    // The event carries the same placement name that the video request uses, so a content change
    // to it affects both.
    if (m_analytics) {
        m_analytics->CustomEvent(eventName, AnalyticsParameters{{"popup_name", m_placementPopupName}},
                                 AnalyticsType::Default, true);
    }
}

void MoneyProfitWidget::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    // Plain values are registered with the type and links to scene objects with the component
    // below; a new content field belongs in the list of its kind.
    registry
        .Register<MoneyProfitWidget>("Orvel.ResultScreen.UI.Widgets.MoneyProfitWidget", "Orvel.ResultScreen")
        .Base<UiAnimatedWidget>()
        .Field("m_placementPopupName", &MoneyProfitWidget::m_placementPopupName)
        .Field("m_isShortNoMultiplier", &MoneyProfitWidget::m_isShortNoMultiplier)
        .Field("m_isReplayButton", &MoneyProfitWidget::m_isReplayButton)
        .Field("m_coinsPanelAnchorPosition", &MoneyProfitWidget::m_coinsPanelAnchorPosition)
        .Field("m_delayShowNoThanks", &MoneyProfitWidget::m_delayShowNoThanks);
    components.Add<MoneyProfitWidget>(registry)
        .Reference("m_animator", &MoneyProfitWidget::m_animator)
        .Reference("m_profitLayout", &MoneyProfitWidget::m_profitLayout)
        .Reference("m_moneyProfitText", &MoneyProfitWidget::m_moneyProfitText)
        .Reference("m_NoThanksButton", &MoneyProfitWidget::m_NoThanksButton)
        .Reference("m_multiplierGroup", &MoneyProfitWidget::m_multiplierGroup)
        .Reference("m_multiplierYesButton", &MoneyProfitWidget::m_multiplierYesButton)
        .Reference("m_multiplierYesTitleText", &MoneyProfitWidget::m_multiplierYesTitleText)
        .Reference("m_multiplierProfitText", &MoneyProfitWidget::m_multiplierProfitText)
        .Reference("m_noMultiplierGroup", &MoneyProfitWidget::m_noMultiplierGroup)
        .Reference("m_noMultiplierContinue", &MoneyProfitWidget::m_noMultiplierContinue)
        .Reference("m_noMultiplierContinueShort", &MoneyProfitWidget::m_noMultiplierContinueShort)
        .Reference("m_noMultiplierReplay", &MoneyProfitWidget::m_noMultiplierReplay)
        .Reference("m_noMultiplierReplayShort", &MoneyProfitWidget::m_noMultiplierReplayShort);
}

}  // namespace tidora
