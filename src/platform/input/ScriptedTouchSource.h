#pragma once

#include <deque>
#include <map>
#include <vector>

#include "platform/input/FingerInput.h"
#include "platform/input/ITouchSource.h"
#include "platform/reactive/Disposable.h"

namespace tidora {

// Touches from a script, for tests and the bot. Each call appends steps to the script's timeline;
// the source plays one step per frame as the loop runs, so the same script always gives the same
// frames. Positions are screen pixels (origin bottom-left, y up); `finger` is the finger index.
//
//   source.Press({540, 300}).DragAlong({{540, 600}, {800, 600}}, 10).Release();
//   loop.RunUntil([&] { return source.IsIdle(); }, 100);
class ScriptedTouchSource : public ITouchSource {
public:
    // Feeds `input` until destroyed.
    explicit ScriptedTouchSource(FingerInput& input);
    // Feeds whoever asks it for events: a source that stands between it and the input (one that
    // records, say) and is registered in its place.
    ScriptedTouchSource() = default;

    // One frame: the finger goes down at `position`.
    ScriptedTouchSource& Press(Vector2 position, int finger = 0);
    // One frame: the finger moves to `position`.
    ScriptedTouchSource& MoveTo(Vector2 position, int finger = 0);
    // `frames` frames: the finger moves from where it is along the polyline through `path`, the
    // same distance each frame, and ends on the last point. Fewer than one frame counts as one.
    ScriptedTouchSource& DragAlong(const std::vector<Vector2>& path, int frames, int finger = 0);
    // One frame: the finger goes up where it is.
    ScriptedTouchSource& Release(int finger = 0);
    // Two frames: down, then up at the same place.
    ScriptedTouchSource& Tap(Vector2 position, int finger = 0);
    // 1 + `frames` frames: down at `from`, then straight to `to` in equal steps, going up with the
    // last step, as a finger that leaves the glass while still moving.
    ScriptedTouchSource& Flick(Vector2 from, Vector2 to, int frames, int finger = 0);
    // `frames` frames with nothing new (a held finger stays down).
    ScriptedTouchSource& Wait(int frames);

    // Steps not played yet.
    size_t PendingFrames() const { return m_timeline.size(); }
    bool IsIdle() const { return m_timeline.empty(); }

    void PumpEvents(std::vector<PointerEvent>& into) override;

private:
    using Step = std::vector<PointerEvent>;
    // Whether the finger is down at the end of the script so far; logs the skipped step if not.
    bool IsScriptedDown(int finger, const char* action) const;

    std::deque<Step> m_timeline;
    std::map<int, Vector2> m_down;  // fingers down at the end of the script so far
    Disposable m_registration;
};

}  // namespace tidora
