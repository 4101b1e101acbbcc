/*
 * Feeds recorded touches into the input: a pump appends the script frames that have come due and
 * moves a cursor past them, so none is delivered twice.
 */
#include "platform/input/TouchScriptSource.h"

#include "platform/input/FingerInput.h"

namespace tidora {

TouchScriptSource::TouchScriptSource(FingerInput& input, TouchScript script)
    : m_input(input), m_script(std::move(script)), m_registration(input.AddSource(*this)) {}

void TouchScriptSource::PumpEvents(std::vector<PointerEvent>& into) {
    const uint64_t now = m_input.Loop().FrameCount();
    // With frames 3 and 5 pending and the loop at 5, both go out in script order.
    while (m_next < m_script.frames.size() && m_script.frames[m_next].frame <= now) {
        const std::vector<PointerEvent>& touches = m_script.frames[m_next].touches;
        into.insert(into.end(), touches.begin(), touches.end());
        ++m_next;
    }
}

}  // namespace tidora
