/*
 * Settles whether a failed play is revived or left. Each show clears three flags and starts the
 * countdown; a click, the countdown's end or a video reward may then set m_acted, and whichever
 * does so first decides between RestartLevel and OnReturnToMenu. While a video plays,
 * m_videoRunning blocks clicks on both routes, and m_timerRanOut remembers a countdown that ended
 * meanwhile. Callbacks given to the timer and the ads service look the panel up through an
 * ObjectRef, since they may arrive after it has gone.
 */
#include "gamecore/result/LosePanel.h"

#include "gamecore/config/GameCoreConfig.h"
#include "gamecore/states/GameStateInterfaces.h"
#include "platform/container/DependencyContainer.h"
#include "platform/content/ComponentTypes.h"
#include "platform/log/Log.h"
#include "platform/types/TypeBuilder.h"
#include "services/ads/IAds.h"
#include "services/analytics/AnalyticsEventNames.h"
#include "services/analytics/IAnalytics.h"

namespace tidora {

void LosePanel::Inject(DependencyContainer& container) {
    UIPanel::Inject(container);
    // The services are optional and checked at each use: without analytics no offer events are
    // sent, and without the config the countdown lasts 5 seconds.
    m_ads = container.TryResolve<IAds>();
    m_analytics = container.TryResolve<IAnalytics>();
    m_gameCoreConfig = container.TryResolve<GameCoreConfig>();
    m_levelResult = container.TryResolve<ILevelResult>();
    if (!m_levelResult) {
        Log::WarningFormat("Lose panel {0}: no ILevelResult, the revive does nothing", Name());
    }
}

void LosePanel::OnCreated() {
    UIPanel::OnCreated();
    if (::tidora::Button* small = m_reviveSmallButton.Get()) {
        m_smallSubscription = small->EventClick.Subscribe([this] { OnRestartLevel(); });
    }
    if (::tidora::Button* normal = m_reviveDefaultButton.Get()) {
        m_defaultSubscription = normal->EventClick.Subscribe([this] { OnRestartLevel(); });
    }
    if (::tidora::Button* skip = m_skipButton.Get()) {
        m_skipSubscription = skip->EventClick.Subscribe([this] { OnReturnToMenu(); });
    }
}

void LosePanel::OnDestroyed() {
    m_smallSubscription.Dispose();
    m_defaultSubscription.Dispose();
    m_skipSubscription.Dispose();
    UIPanel::OnDestroyed();
}

void LosePanel::Initialize(UIPanelDataPtr data) {
    UiPanel::Initialize(std::move(data));
    // Both revive controls were bound to the same action in OnCreated, so the flag changes which
    // one is seen and not what a click does.
    if (::tidora::Button* small = m_reviveSmallButton.Get()) {
        small->Object().SetActive(m_isReviveButtonSmall);
    }
    if (::tidora::Button* normal = m_reviveDefaultButton.Get()) {
        normal->Object().SetActive(!m_isReviveButtonSmall);
    }
}

void LosePanel::ShowPanel(bool showInstant) {
    UIPanel::ShowPanel(showInstant);
    // Reset before the timer starts, as the same panel may be shown again: an m_acted left over
    // from the former show would make both routes return at once.
    m_acted = false;
    m_videoRunning = false;
    m_timerRanOut = false;
    SendOffer(AnalyticsEventNames::OFFER_SHOW_POPUP);
    if (TimerWidget* timer = m_timerWidget.Get()) {
        auto record = std::make_shared<TimerWidgetData>();
        record->Seconds = m_gameCoreConfig ? m_gameCoreConfig->RetryTimerSeconds() : 5.0f;
        ObjectRef<LosePanel> self(this);
        record->EventTimerFinished = [self] {
            if (LosePanel* panel = self.Get()) {
                panel->OnTimerFinished();
            }
        };
        timer->ShowWidget(record, false);
    }
}

void LosePanel::HidePanel(bool hideInstant) {
    UIPanel::HidePanel(hideInstant);
    if (TimerWidget* timer = m_timerWidget.Get()) {
        timer->HideWidget(hideInstant);
    }
}

void LosePanel::OnTimerFinished() {
    if (m_videoRunning) {
        // OnReturnToMenu would do nothing while the video runs, so the countdown's end is noted
        // here and acted on in OnVideoEnded.
        m_timerRanOut = true;
        return;
    }
    OnReturnToMenu();
}

void LosePanel::OnRestartLevel() {
    if (m_acted || m_videoRunning) {
        return;
    }
    // A derived panel that answers false restarts at once, with neither the accept event nor a
    // video.
    if (!RestartNeedRv()) {
        RestartLevel();
        return;
    }
    SendOffer(AnalyticsEventNames::OFFER_ACCEPT_POPUP);
    if (!m_ads) {
        Log::WarningFormat("Lose panel {0}: no ads service, the revive video cannot be shown", Name());
        return;
    }
    // Set before the request, so that a callback arriving during the call clears it afterwards and
    // not the other way round.
    m_videoRunning = true;
    ObjectRef<LosePanel> self(this);
    m_ads->TryShowRewardedVideo(
        [self] {
            if (LosePanel* panel = self.Get()) {
                panel->OnVideoEnded();
            }
        },
        [self] {
            // The reward clears the flag itself instead of going through OnVideoEnded, which would
            // leave for the menu if the countdown had already run out.
            if (LosePanel* panel = self.Get(); panel && !panel->m_acted) {
                panel->m_videoRunning = false;
                panel->RestartLevel();
            }
        },
        [self](const std::string&) {
            if (LosePanel* panel = self.Get()) {
                panel->OnVideoEnded();
            }
        },
        POPUP_NAME);
}

// Handles the outcomes that bring no restart. With a 5 s countdown and a video started at 3 s, the
// timer ends during the video and sets m_timerRanOut, so the video's end leads to the menu. Had
// the video ended at 4 s, the flag would still be false and the player could choose again.
void LosePanel::OnVideoEnded() {
    m_videoRunning = false;
    if (m_timerRanOut && !m_acted) {
        OnReturnToMenu();
    }
}

void LosePanel::RestartLevel() {
    if (m_acted) {
        return;
    }
    // Marked before the hide and the restart, so that anything they set off finds the panel
    // already decided.
    m_acted = true;
    InvokeHidePanel();
    if (m_levelResult) {
        m_levelResult->OnLevelRestart();
    }
}

void LosePanel::OnReturnToMenu() {
    if (m_acted || m_videoRunning) {
        return;
    }
    m_acted = true;
    // A skip counts as a declined offer only where a video was on offer.
    if (RestartNeedRv()) {
        SendOffer(AnalyticsEventNames::OFFER_SKIP_POPUP);
    }
    InvokeHidePanel();
    // The record goes with the panel's data at the hide: keep the callback for the call.
    const std::shared_ptr<LosePanelData> data = Data();
    if (data && data->EventReturnToMenu) {
        data->EventReturnToMenu();
    }
}

void LosePanel::SendOffer(const char* eventName) const {
    if (m_analytics) {
        m_analytics->CustomEvent(eventName, AnalyticsParameters{{"popup_name", std::string(POPUP_NAME)}},
                                 AnalyticsType::Default, true);
    }
}

void LosePanel::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<LosePanel>("Orvel.ResultScreen.UI.Panels.LosePanel", "Orvel.ResultScreen")
        .Base<UIPanel>()
        .Field("m_isReviveButtonSmall", &LosePanel::m_isReviveButtonSmall);
    // The strings are the names content uses for these fields, so they must stay as they are even
    // if a member is renamed.
    components.Add<LosePanel>(registry)
        .ReferenceList("m_animators", &UIPanel::Animators, &UIPanel::ClearAnimators, &UIPanel::AddAnimator)
        .Reference("m_reviveSmallButton", &LosePanel::m_reviveSmallButton)
        .Reference("m_reviveDefaultButton", &LosePanel::m_reviveDefaultButton)
        .Reference("m_skipButton", &LosePanel::m_skipButton)
        .Reference("m_timerWidget", &LosePanel::m_timerWidget);
}

}  // namespace tidora
