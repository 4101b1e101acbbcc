#pragma once

#include <set>
#include <vector>

#include "platform/input/ITouchSource.h"
#include "platform/input/TouchScript.h"
#include "platform/reactive/Disposable.h"

namespace tidora {

class FingerInput;
class Screen;

// Stands between a touch source and the input: passes on everything `inner` delivers, unchanged,
// and keeps it by loop frame as a touch script that replays it (see TouchScriptSource). Register
// this one with the input in place of `inner`. The script keeps what the input acts on in the form a
// script may hold it: a press of a finger that is down is kept as the move the input makes of it, and
// a move or release of a finger that is not down (which the input drops) is left out, as is a finger
// beyond the script's highest. The script's screen size is the screen's when the
// first touch came; a later change of size is logged, since the replay uses that one size.
class RecordingTouchSource : public ITouchSource {
public:
    RecordingTouchSource(FingerInput& input, const Screen& screen, ITouchSource& inner);

    // What has been delivered so far.
    const TouchScript& Script() const { return m_script; }

    void PumpEvents(std::vector<PointerEvent>& into) override;

private:
    FingerInput& m_input;
    const Screen& m_screen;
    ITouchSource& m_inner;
    TouchScript m_script;
    std::vector<PointerEvent> m_frame;
    std::vector<PointerEvent> m_kept;
    std::set<int> m_down;
    bool m_warnedResize = false;
    Disposable m_registration;
};

}  // namespace tidora
