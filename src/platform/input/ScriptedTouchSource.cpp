/*
 * Builds a timeline in which each step holds the events of one frame, and hands out the front step
 * on each PumpEvents call. The building calls keep m_down at the state the script will have
 * reached at its end, not at what has been played, so a step can be checked and a drag can find
 * its start before anything runs. A press, move, drag or release that does not fit that state is
 * logged and appends nothing.
 */
#include "platform/input/ScriptedTouchSource.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace tidora {
namespace {

// The point at `distance` along the polyline `points`.
Vector2 PointAlong(const std::vector<Vector2>& points, float distance) {
    for (size_t i = 1; i < points.size(); ++i) {
        const float length = Vector2::Distance(points[i - 1], points[i]);
        // For points (0,0), (0,100), (50,100) and distance 120, the first segment uses up 100 and
        // the remaining 20 gives (20,100). Segments of zero length are passed over, as they would
        // divide by zero.
        if (distance <= length && length > 0) {
            return points[i - 1] + (points[i] - points[i - 1]) * (distance / length);
        }
        distance -= length;
    }
    // Reached when rounding carries the distance past the end, or when all points coincide. The
    // list must not be empty.
    return points.back();
}

}  // namespace

ScriptedTouchSource::ScriptedTouchSource(FingerInput& input) : m_registration(input.AddSource(*this)) {}

bool ScriptedTouchSource::IsScriptedDown(int finger, const char* action) const {
    if (m_down.contains(finger)) {
        return true;
    }
    Log::WarningFormat("Touch script: {0} of finger {1}, which is not down; step skipped", action, finger);
    return false;
}

ScriptedTouchSource& ScriptedTouchSource::Press(Vector2 position, int finger) {
    if (m_down.contains(finger)) {
        Log::WarningFormat("Touch script: press of finger {0}, which is already down; step skipped", finger);
        return *this;
    }
    m_down[finger] = position;
    m_timeline.push_back({{PointerEventKind::Down, finger, position}});
    return *this;
}

ScriptedTouchSource& ScriptedTouchSource::MoveTo(Vector2 position, int finger) {
    if (IsScriptedDown(finger, "move")) {
        m_down[finger] = position;
        m_timeline.push_back({{PointerEventKind::Move, finger, position}});
    }
    return *this;
}

ScriptedTouchSource& ScriptedTouchSource::DragAlong(const std::vector<Vector2>& path, int frames,
                                                    int finger) {
    if (!IsScriptedDown(finger, "drag") || path.empty()) {
        return *this;
    }
    frames = std::max(frames, 1);
    std::vector<Vector2> points{m_down[finger]};
    points.insert(points.end(), path.begin(), path.end());
    float total = 0;
    for (size_t i = 1; i < points.size(); ++i) {
        total += Vector2::Distance(points[i - 1], points[i]);
    }
    for (int frame = 1; frame <= frames; ++frame) {
        // The last frame takes the end point itself, so rounding cannot leave the finger short of
        // it. A path of length 150 over 3 frames samples distances 50 and 100, then the end.
        const Vector2 at = frame == frames ? points.back() : PointAlong(points, total * frame / frames);
        m_timeline.push_back({{PointerEventKind::Move, finger, at}});
    }
    m_down[finger] = points.back();
    return *this;
}

ScriptedTouchSource& ScriptedTouchSource::Release(int finger) {
    if (IsScriptedDown(finger, "release")) {
        // Goes up at the last scripted position, so the release adds no movement of its own.
        m_timeline.push_back({{PointerEventKind::Up, finger, m_down[finger]}});
        m_down.erase(finger);
    }
    return *this;
}

ScriptedTouchSource& ScriptedTouchSource::Tap(Vector2 position, int finger) {
    return Press(position, finger).Release(finger);
}

ScriptedTouchSource& ScriptedTouchSource::Flick(Vector2 from, Vector2 to, int frames, int finger) {
    if (m_down.contains(finger)) {
        Log::WarningFormat("Touch script: flick of finger {0}, which is already down; step skipped", finger);
        return *this;
    }
    Press(from, finger).DragAlong({to}, frames, finger);
    // The release joins the final drag step and so plays in the same frame as the last movement.
    // That step exists because the press succeeded, the path has a point and DragAlong makes at
    // least one frame.
    m_timeline.back().push_back({PointerEventKind::Up, finger, to});
    m_down.erase(finger);
    return *this;
}

ScriptedTouchSource& ScriptedTouchSource::Wait(int frames) {
    for (int i = 0; i < frames; ++i) {
        // An empty step still takes one PumpEvents call to play, which is what makes the pause.
        // Zero or negative counts add none.
        m_timeline.emplace_back();
    }
    return *this;
}

// Plays one step per call, whoever calls, so the timing holds only if the source is asked once per
// frame.
void ScriptedTouchSource::PumpEvents(std::vector<PointerEvent>& into) {
    if (m_timeline.empty()) {
        return;
    }
    Step step = std::move(m_timeline.front());
    m_timeline.pop_front();
    into.insert(into.end(), step.begin(), step.end());
}

}  // namespace tidora
