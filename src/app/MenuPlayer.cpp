/*
 * Once start-up has finished, each frame offers one scripted finger to three users in a fixed
 * order: the result screen's control, the cup player, then the menu's play button. They share the
 * same touch source, so the taps made here wait until it is idle. Completed levels are counted
 * separately, by a subscription to the level complete state.
 */
#include "app/MenuPlayer.h"

#include "app/Application.h"
#include "app/ResultScreenControl.h"
#include "core/ui/UIManager.h"
#include "gamecore/menu/CustomMenuPanel.h"
#include "gamecore/states/CustomLevelCompleteState.h"
#include "gamecore/states/StateManagerProxy.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiRect.h"

namespace tidora {

MenuPlayer::MenuPlayer(Application& application, bool playCups, bool recordTouches)
    : m_application(application), m_cupPlayer(application, m_touches), m_playCups(playCups) {
    // The finger reaches the input by one path only, through the recorder or directly; with both,
    // each touch would arrive twice.
    if (recordTouches) {
        m_recording = std::make_unique<RecordingTouchSource>(application.Input(),
                                                             application.GetEngine().GetScreen(), m_touches);
    } else {
        m_touchFeed = application.Input().AddSource(m_touches);
    }
    m_frames = application.Loop().EveryUpdate([this] { OnFrame(); });
}

MenuPlayer::~MenuPlayer() {
    if (m_proxy && m_levelCompleteWatch) {
        // The callback captures this, so it must be removed before the player is gone.
        m_proxy->StateEnterSubscribers.Unsubscribe<CustomLevelCompleteState>(*m_levelCompleteWatch);
    }
}

void MenuPlayer::Attach() {
    // Tried again on each frame until the proxy can be resolved. After that m_proxy stays set, so
    // the subscription is made once and no level is counted twice.
    m_proxy = m_application.ProjectContainer().TryResolve<StateManagerProxy>();
    if (m_proxy) {
        m_levelCompleteWatch = m_proxy->StateEnterSubscribers.Subscribe<CustomLevelCompleteState>(
            [this](BaseGameState&) { ++m_levelsCompleted; });
    }
}

bool MenuPlayer::IsAtMenu() const {
    const auto ui = m_application.ProjectContainer().TryResolve<UIManager>();
    // The menu may still be showing just after its play control was tapped, so a pending tap does
    // not count as being at the menu.
    return ui && ui->IsShow<CustomMenuPanel>() && !m_tapped;
}

void MenuPlayer::OnFrame() {
    if (!m_application.IsStartupFinished()) {
        return;
    }
    if (!m_proxy) {
        Attach();
    }
    const auto ui = m_application.ProjectContainer().TryResolve<UIManager>();
    const uint64_t frame = m_application.Loop().FrameCount();
    if (ui && m_touches.IsIdle()) {
        if (Button* control = ResultScreenControl(*ui)) {
            // A tap that went nowhere (the control still there a second later) is made again.
            if (control != m_resultTapped || frame >= m_resultTapFrame + RETAP_FRAMES) {
                // A tap at frame 1000 blocks the same control until frame 1060, while a different
                // control is tapped at once. If the tap cannot be placed nothing is noted, and the
                // next frame tries again.
                if (TapControl(*control, *control->GetComponentInParent<UIPanel>())) {
                    m_resultTapped = control;
                    m_resultTapFrame = frame;
                    ++m_resultTaps;
                }
            }
            // While a result control is up, the cups and the menu have to wait, even on frames
            // without a tap.
            return;
        }
    }
    if (m_playCups && m_cupPlayer.OnFrame()) {
        return;
    }
    if (!ui || !ui->IsShow<CustomMenuPanel>()) {
        m_tapped = false;  // the menu went away: the next showing gets its own tap
        return;
    }
    // A tap that went nowhere (the menu still up a second later) is made again.
    if ((m_tapped && frame < m_tapFrame + RETAP_FRAMES) || !m_touches.IsIdle()) {
        return;
    }
    auto* panel = m_application.Scenes().FindComponent<CustomMenuPanel>();
    Button* play = panel ? panel->GetComponentInChildren<Button>() : nullptr;
    const UiRect* rect = play ? play->GetComponent<UiRect>() : nullptr;
    // A rect that is there implies that the panel and the button are too, so the panel can be used
    // after this test.
    if (rect == nullptr || panel->IsAnimating()) {
        return;  // a tap lands once the menu has come in
    }
    TapControl(*play, *panel);
    m_tapped = true;
    m_tapFrame = frame;
    ++m_taps;
}

bool MenuPlayer::TapControl(const Button& control, const UIPanel& panel) {
    const UiRect* rect = control.GetComponent<UiRect>();
    if (rect == nullptr) {
        return false;
    }
    if (Canvas* canvas = panel.GetCanvas()) {
        // The layout is rebuilt first so that the corners are those of the current layout.
        canvas->RebuildLayout();
    }
    const auto corners = rect->WorldCorners();
    // Corners 0 and 2 are opposite, so their average is the middle: (100, 200) and (300, 260) give
    // a tap at (200, 230).
    m_touches.Tap({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
    return true;
}

}  // namespace tidora
