#pragma once

#include <memory>

#include "core/ui/UIPanel.h"
#include "gamecore/result/LosePanelData.h"
#include "gamecore/result/TimerWidget.h"
#include "platform/reactive/Disposable.h"
#include "platform/scene/ObjectRef.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiGraphic.h"

namespace tidora {

class ComponentTypes;
class GameCoreConfig;
class IAds;
class IAnalytics;
class ILevelResult;
class TypeRegistry;

// After a failed play: an offer to play the level again for a rewarded video, with a countdown.
// Skipping, or letting the countdown run out, hides the panel and runs the data's
// EventReturnToMenu (the result panel follows). The restart panel is the same panel without the
// video.
//
// The panel acts once per show: a reward that arrives after the skip, or a skip after the
// reward, is ignored. While a revive video runs the countdown keeps going, but its end waits for
// the video's outcome, so that a player who watched it to the end is not sent away.
//
// Content fields: "m_isReviveButtonSmall", "m_reviveSmallButton", "m_reviveDefaultButton" (the
// revive controls, one of them shown), "m_skipButton", "m_timerWidget", "m_layerOrder",
// "m_animators".
class LosePanel : public UiPanel<LosePanelData> {
public:
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    static constexpr const char* POPUP_NAME = "level_revive";

    void Inject(DependencyContainer& container) override;
    void Initialize(UIPanelDataPtr data) override;
    void ShowPanel(bool showInstant) override;
    void HidePanel(bool hideInstant) override;

    // Bound to both revive controls.
    void OnRestartLevel();
    // Bound to the skip control; also run when the countdown ends.
    void OnReturnToMenu();

    TimerWidget* Timer() const { return m_timerWidget.Get(); }

    bool m_isReviveButtonSmall = false;
    ObjectRef<::tidora::Button> m_reviveSmallButton;
    ObjectRef<::tidora::Button> m_reviveDefaultButton;
    ObjectRef<::tidora::Button> m_skipButton;
    ObjectRef<TimerWidget> m_timerWidget;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

    // Whether the revive asks for a rewarded video first.
    virtual bool RestartNeedRv() const { return true; }
    virtual void RestartLevel();

    void SendOffer(const char* eventName) const;

    std::shared_ptr<IAds> m_ads;
    std::shared_ptr<IAnalytics> m_analytics;
    std::shared_ptr<GameCoreConfig> m_gameCoreConfig;
    std::shared_ptr<ILevelResult> m_levelResult;

private:
    void OnTimerFinished();
    void OnVideoEnded();

    Disposable m_smallSubscription;
    Disposable m_defaultSubscription;
    Disposable m_skipSubscription;
    bool m_acted = false;
    bool m_videoRunning = false;
    bool m_timerRanOut = false;
};

}  // namespace tidora
