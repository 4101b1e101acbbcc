/*
 * Initialize resets the screen and starts UpdateProgress, which each frame moves the shown value a
 * fraction of the way to the target through Show. ChangeProgress sets the values and raises the
 * event; the bar and label follow when the routine next runs. EndProgress and DeInitialize stop
 * the routine, so easing again needs another Initialize.
 */
#include "core/loading/LoadingScreenController.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"

namespace tidora {

void LoadingScreenController::Initialize(bool showVantrelLogo) {
    if (m_parts.percent) {
        m_parts.percent->Object().SetActive(m_parts.usePercents);
    }
    Object().SetActive(true);
    m_percentValue = 0;
    m_oldValue = 0;
    m_progress = 1;
    if (m_parts.progressBar) {
        m_parts.progressBar->SetValue(0);
    }
    if (m_parts.percent) {
        m_parts.percent->SetText("0%");
    }
    if (m_parts.gameIcon) {
        m_parts.gameIcon->SetSprite(m_parts.androidIcon);
        m_parts.gameIcon->Object().SetActive(showVantrelLogo);
    }
    if (m_parts.vantrelLogo) {
        m_parts.vantrelLogo->SetActive(showVantrelLogo);
    }
    if (m_parts.gameNameText) {
        m_parts.gameNameText->SetActive(showVantrelLogo);
    }
    EventProgressShown.Raise(m_percentValue, m_progress);
    // A second Initialize must not leave two routines easing the same value.
    StopUpdate();
    m_updateRoutine = StartRoutine(UpdateProgress());
}

void LoadingScreenController::ChangeProgress(float percent) {
    // After targets 0.25 and then 0.55, the display restarts at 0.25 whatever it had reached.
    m_percentValue = m_oldValue;
    m_oldValue = percent;
    m_progress = percent;
    EventProgressShown.Raise(m_percentValue, m_progress);
}

Routine LoadingScreenController::UpdateProgress() {
    while (true) {
        // At speed 0.5 and a frame of 0.02 seconds the factor is 0.01, so 0.25 moves to 0.253 on
        // the way to 0.55. The cap at 1 keeps a long frame from overshooting the target.
        const float factor = std::clamp(Manager().Loop().DeltaTime() * m_parts.speed, 0.0f, 1.0f);
        Show(m_percentValue + (m_progress - m_percentValue) * factor);
        co_await WaitFrame{};
    }
}

void LoadingScreenController::Show(float displayed) {
    const bool changed = displayed != m_percentValue;
    m_percentValue = displayed;
    if (m_parts.percent) {
        // Truncated, not rounded, so 0.999 reads 99%.
        const int whole = static_cast<int>(std::trunc(m_percentValue * 100.0f));
        m_parts.percent->SetText(Log::Format("{0}%", whole));
    }
    if (m_parts.progressBar) {
        m_parts.progressBar->SetValue(m_percentValue);
    }
    if (changed) {
        EventProgressShown.Raise(m_percentValue, m_progress);
    }
}

void LoadingScreenController::EndProgress() {
    // Stopped first, or the next frame would overwrite the full bar and the 100% label.
    StopUpdate();
    if (m_parts.percent) {
        m_parts.percent->SetText("100%");
    }
    if (m_parts.progressBar) {
        m_parts.progressBar->SetValue(1);
    }
    EventProgressShown.Raise(1.0f, m_progress);
}

void LoadingScreenController::DeInitialize() {
    StopUpdate();
    Object().SetActive(false);
}

void LoadingScreenController::StopUpdate() {
    StopRoutine(m_updateRoutine);
}

}  // namespace tidora
