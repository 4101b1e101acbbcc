/*
 * Forwards the inner source's events to the input and appends a filtered copy to the script under
 * the current loop frame. m_down follows which fingers the recording holds as down, across calls,
 * so that its presses and releases pair up the way the script reader demands. m_frame and m_kept
 * are buffers reused from call to call.
 */
#include "platform/input/RecordingTouchSource.h"

#include "platform/camera/Screen.h"
#include "platform/input/FingerInput.h"
#include "platform/log/Log.h"

namespace tidora {

// The registration is the last member, so everything PumpEvents uses is built before the input
// knows this source.
RecordingTouchSource::RecordingTouchSource(FingerInput& input, const Screen& screen, ITouchSource& inner)
    : m_input(input), m_screen(screen), m_inner(inner), m_registration(input.AddSource(*this)) {
    m_script.screenWidth = screen.Width();
    m_script.screenHeight = screen.Height();
}

void RecordingTouchSource::PumpEvents(std::vector<PointerEvent>& into) {
    m_frame.clear();
    m_inner.PumpEvents(m_frame);
    if (m_frame.empty()) {
        return;
    }
    // Passed on before the filtering below, so recording cannot change what the input receives.
    into.insert(into.end(), m_frame.begin(), m_frame.end());
    m_kept.clear();
    // Each touch is a copy, since its kind may be rewritten for the script alone.
    for (PointerEvent touch : m_frame) {
        const bool down = m_down.contains(touch.index);
        if (touch.index < 0 || touch.index > TouchScript::MAX_FINGER ||
            (touch.kind != PointerEventKind::Down && !down)) {
            continue;
        }
        if (touch.kind == PointerEventKind::Down && down) {
            touch.kind = PointerEventKind::Move;
        }
        if (touch.kind == PointerEventKind::Down) {
            m_down.insert(touch.index);
        } else if (touch.kind == PointerEventKind::Up) {
            m_down.erase(touch.index);
        }
        m_kept.push_back(touch);
    }
    if (m_kept.empty()) {
        return;
    }
    if (m_script.frames.empty()) {
        m_script.screenWidth = m_screen.Width();
        m_script.screenHeight = m_screen.Height();
    } else if (!m_warnedResize &&
               (m_screen.Width() != m_script.screenWidth || m_screen.Height() != m_script.screenHeight)) {
        m_warnedResize = true;
        Log::WarningFormat(
            "Touch recording: the screen changed from {}x{} to {}x{}; the script replays at the "
            "first size",
            m_script.screenWidth, m_script.screenHeight, m_screen.Width(), m_screen.Height());
    }
    const uint64_t frame = m_input.Loop().FrameCount();
    // Frame numbers in a script must rise strictly, so a second entry with the same number would
    // make the text unreadable to ParseTouchScript.
    if (!m_script.frames.empty() && m_script.frames.back().frame == frame) {
        // Asked twice in one frame: one frame of the script still.
        auto& touches = m_script.frames.back().touches;
        touches.insert(touches.end(), m_kept.begin(), m_kept.end());
        return;
    }
    m_script.frames.push_back({frame, m_kept});
}

}  // namespace tidora
