/*
 * Makes tweens that need more than the templates in the header: colours, alpha, paths, delayed
 * calls and sequences. Each maker builds a core, sets its duration where it has one and hands it
 * to the given manager, which starts it. The path and interval cores here supply only `Begin` and
 * `Apply` behaviour, while timing, loops and callbacks stay in `TweenCore`.
 */
#include "platform/tween/Tweens.h"

#include <utility>

#include "platform/log/Log.h"

namespace tidora {

namespace detail {

namespace {

// Waits out its duration and does nothing: the body of a delayed call.
class IntervalCore final : public TweenCore {
protected:
    void Apply(float) override {}
};

// Moves a position along a curve through the waypoints. The curve is built in `Begin`, not in the
// constructor, because its first point is wherever the getter says the target is once any delay
// has passed.
class PathTweenCore final : public TweenCore {
public:
    PathTweenCore(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                  std::vector<Vector3> waypoints, int subdivisions)
        : m_getter(std::move(getter)),
          m_setter(std::move(setter)),
          m_waypoints(std::move(waypoints)),
          m_subdivisions(subdivisions) {}

    void Release() override {
        // The getter and setter may capture owners of their own, so they are dropped together with
        // the base's callbacks.
        TweenCore::Release();
        m_getter = nullptr;
        m_setter = nullptr;
    }

protected:
    void Begin() override {
        std::vector<Vector3> points;
        points.reserve(m_waypoints.size() + 1);
        // Without a getter the curve starts at the first waypoint. With one, two waypoints hand
        // three points to the path.
        if (m_getter) {
            points.push_back(m_getter());
        }
        points.insert(points.end(), m_waypoints.begin(), m_waypoints.end());
        m_path = CatmullRomPath(std::move(points), m_subdivisions);
    }

    void Apply(float t) override {
        // With neither a getter nor waypoints there may be no point to evaluate, so nothing is
        // written.
        if (m_setter && !m_path.Points().empty()) {
            m_setter(m_path.PointAt(t));
        }
    }

private:
    std::function<Vector3()> m_getter;
    std::function<void(Vector3)> m_setter;
    std::vector<Vector3> m_waypoints;
    int m_subdivisions;
    CatmullRomPath m_path;
};

}  // namespace

}  // namespace detail

namespace tweens {

Tween ColorTo(TweenManager& manager, std::function<Color()> getter, std::function<void(Color)> setter,
              Color to, float seconds) {
    return To<Color>(manager, std::move(getter), std::move(setter), to, seconds);
}

Tween Fade(TweenManager& manager, std::function<Color()> getter, std::function<void(Color)> setter,
           float alpha, float seconds) {
    auto alphaGetter = [getter] { return getter ? getter().a : 0.0f; };
    // The colour is read afresh at each step and only its alpha replaced, so changes made to red,
    // green or blue during the fade are kept.
    auto alphaSetter = [getter, setter](float value) {
        if (getter && setter) {
            setter(getter().WithAlpha(value));
        }
    };
    return To<float>(manager, std::move(alphaGetter), std::move(alphaSetter), alpha, seconds);
}

Tween PathTo(TweenManager& manager, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
             std::vector<Vector3> waypoints, float seconds, int subdivisions) {
    if (waypoints.empty()) {
        Log::Warning("A path tween without waypoints stays where it is");
    }
    auto core = std::make_shared<detail::PathTweenCore>(std::move(getter), std::move(setter),
                                                        std::move(waypoints), subdivisions);
    core->duration = seconds;
    return manager.Add(std::move(core));
}

Tween DelayedCall(TweenManager& manager, float seconds, std::function<void()> action) {
    auto core = std::make_shared<detail::IntervalCore>();
    // A negative time counts as zero. Even then the action waits for the next frame, as the
    // manager does not step a tween in the frame it was made.
    core->duration = std::max(seconds, 0.0f);
    core->ease = Ease::Linear;
    // The action is the completion callback: a plain `Kill` on the handle drops the call, while
    // `Complete` runs it at once.
    core->onComplete = std::move(action);
    return manager.Add(std::move(core));
}

Sequence NewSequence(TweenManager& manager) {
    return manager.AddSequence(std::make_shared<detail::SequenceCore>());
}

}  // namespace tweens

}  // namespace tidora
