#pragma once

#include <cstddef>

#include "platform/input/ITouchSource.h"
#include "platform/input/TouchScript.h"
#include "platform/reactive/Disposable.h"

namespace tidora {

class FingerInput;

// Plays a touch script into `input`: each of its frames is delivered on the loop frame of the same
// number, so a script recorded from a run replays onto the same frames. Made before the first frame;
// a frame the loop has already passed when the source is asked is delivered at once.
class TouchScriptSource : public ITouchSource {
public:
    TouchScriptSource(FingerInput& input, TouchScript script);

    // Every frame of the script has been delivered.
    bool IsFinished() const { return m_next >= m_script.frames.size(); }
    const TouchScript& Script() const { return m_script; }

    void PumpEvents(std::vector<PointerEvent>& into) override;

private:
    FingerInput& m_input;
    TouchScript m_script;
    size_t m_next = 0;
    Disposable m_registration;
};

}  // namespace tidora
