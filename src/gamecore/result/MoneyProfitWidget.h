#pragma once

#include <memory>
#include <string>

#include "core/ui/UiAnimatedWidget.h"
#include "gamecore/result/ICoinsOfferWidget.h"
#include "gamecore/result/ResultWidgetData.h"
#include "platform/math/Vector.h"
#include "platform/reactive/Disposable.h"
#include "platform/scene/ObjectRef.h"
#include "platform/time/FrameLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiLayoutGroup.h"

namespace tidora {

class ComponentTypes;
class DependencyContainer;
class GameCoreConfig;
class IAds;
class IAnalytics;
class ILevelResult;
class LevelMultipliersConfig;
class ResultScreenData;
class SignalBus;
class TypeRegistry;
class UIManager;
class User;

// The coins of the play and what to do with them. After a win: the amount, an offer to multiply
// it by watching a rewarded video, and a "no thanks" that appears 2.5 s later. After a fail: the
// amount with a continue and a replay control. A record without a multiplier (or without coins)
// hides the widget at once, so that the next widget of its queue takes its place.
//
// The coins are credited once per show: the first of yes (on a finished video), no thanks and
// continue wins, later clicks and video outcomes are ignored. Crediting announces the gain to the
// coins panel, which flies the coins from the control into its counter; when they have landed the
// result panel and the coins panel hide (once, whatever ends the flight).
//
// Content fields: "m_placementPopupName" (default "result_screen_multi_coins"), "m_profitLayout"
// (rearranged after the amount is set), "m_moneyProfitText", "m_NoThanksButton",
// "m_multiplierGroup", "m_multiplierYesButton", "m_multiplierYesTitleText",
// "m_multiplierProfitText", "m_noMultiplierGroup", "m_isShortNoMultiplier",
// "m_noMultiplierContinue", "m_noMultiplierContinueShort", "m_isReplayButton" (default true),
// "m_noMultiplierReplay", "m_noMultiplierReplayShort", "m_coinsPanelAnchorPosition" (default
// (0, -270, 0)), "m_delayShowNoThanks" (default 2.5 s), "m_animator".
class MoneyProfitWidget : public UiAnimatedWidgetOf<MoneyProfitData>, public ICoinsOfferWidget {
public:
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    static constexpr const char* NOT_FILLED_WARNING =
        "SoftMoney must be filled! Or may be not need show MoneyProfitWidget";

    void Inject(DependencyContainer& container);
    void ShowWidget(UIPanelDataPtr widgetData, bool immediate) override;
    void HideWidget(bool immediate) override;

    // The controls' actions.
    void OnMultiplierYesClicked();
    void OnNoThanksClicked();
    void OnContinueClicked();
    void OnReplayClicked();

    bool Received() const { return m_received; }
    ::tidora::Button* DeclineControl() const override;
    ::tidora::Button* ContinueControl() const;
    ::tidora::Button* ReplayControl() const;

    std::string m_placementPopupName = "result_screen_multi_coins";
    ObjectRef<UiLayoutGroup> m_profitLayout;
    ObjectRef<Text> m_moneyProfitText;
    ObjectRef<::tidora::Button> m_NoThanksButton;
    ObjectRef<SceneObject> m_multiplierGroup;
    ObjectRef<::tidora::Button> m_multiplierYesButton;
    ObjectRef<Text> m_multiplierYesTitleText;
    ObjectRef<Text> m_multiplierProfitText;
    ObjectRef<SceneObject> m_noMultiplierGroup;
    bool m_isShortNoMultiplier = false;
    ObjectRef<::tidora::Button> m_noMultiplierContinue;
    ObjectRef<::tidora::Button> m_noMultiplierContinueShort;
    bool m_isReplayButton = true;
    ObjectRef<::tidora::Button> m_noMultiplierReplay;
    ObjectRef<::tidora::Button> m_noMultiplierReplayShort;
    Vector3 m_coinsPanelAnchorPosition{0, -270, 0};
    float m_delayShowNoThanks = 2.5f;

protected:
    // Credits `money` and flies it from `origin`; the result screen ends when the coins have landed.
    void Credit(double money, SceneObject* origin);
    // Hides the result panel and the coins panel; once per show.
    void End();
    void SendOffer(const char* eventName) const;

private:
    void Bind(::tidora::Button* button, Disposable& subscription, void (MoneyProfitWidget::*action)());
    void UnbindAll();
    void StopNoThanksReveal();
    Routine RevealNoThanks();

    // The container the result panel was made from; the coins panel is shown with it too.
    DependencyContainer* m_container = nullptr;
    std::shared_ptr<ResultScreenData> m_resultScreenData;
    std::weak_ptr<UIManager> m_uiManager;
    std::shared_ptr<LevelMultipliersConfig> m_levelMultipliersConfig;
    std::shared_ptr<GameCoreConfig> m_gameCoreConfig;
    std::shared_ptr<IAds> m_ads;
    std::shared_ptr<User> m_user;
    std::shared_ptr<IAnalytics> m_analytics;
    std::shared_ptr<SignalBus> m_signalBus;
    std::shared_ptr<ILevelResult> m_levelResult;

    bool m_received = false;
    bool m_ended = false;
    RoutineHandle m_nothanksSequence;
    Disposable m_yesSubscription;
    Disposable m_noThanksSubscription;
    Disposable m_continueSubscription;
    Disposable m_replaySubscription;
};

}  // namespace tidora
