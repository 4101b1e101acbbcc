/*
 * Builds tweens that write a scene object's position, rotation or scale. Moves, turns to a target
 * and scales go through TransformValue as a getter and setter pair, and paths through Path, while
 * jumps and turns by an angle have cores of their own that Start hands to the engine's tween
 * manager. All of them end in Bind, which ties the tween to the object. What runs in later frames
 * holds an ObjectRef instead of the Transform and tests it before use.
 */
#include "platform/tween/TransformTweens.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/scene/ObjectRef.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace tidora {

namespace {

// The tween manager of the engine the object lives in.
TweenManager& TweensOf(Transform& transform) {
    return transform.Object().GetEngine().Tweens();
}

// Ties a tween to the object of `transform`: its target for kills, its lifetime for auto-kill.
Tween Bind(Tween tween, Transform& transform) {
    SceneObject& object = transform.Object();
    tween.SetTarget(&object).BindTo(object.LifetimeToken());
    return tween;
}

// Takes the property as two plain function pointers, so each one needs only an accessor pair like
// those below. The lambdas capture the pointers and the ObjectRef by value, because they outlive
// this call.
template <typename T>
Tween TransformValue(Transform& transform, T (*get)(const Transform&), void (*set)(Transform&, T), T to,
                     float seconds) {
    ObjectRef<SceneObject> object(transform.Object());
    auto getter = [object, get] { return object ? get(object->GetTransform()) : T{}; };
    auto setter = [object, set](T value) {
        if (object) {
            set(object->GetTransform(), value);
        }
    };
    return Bind(tweens::To<T>(TweensOf(transform), std::move(getter), std::move(setter), to, seconds),
                transform);
}

Vector3 GetPosition(const Transform& t) {
    return t.Position();
}
void SetPosition(Transform& t, Vector3 v) {
    t.SetPosition(v);
}
Vector3 GetLocalPosition(const Transform& t) {
    return t.LocalPosition();
}
void SetLocalPosition(Transform& t, Vector3 v) {
    t.SetLocalPosition(v);
}
Quaternion GetRotation(const Transform& t) {
    return t.Rotation();
}
void SetRotation(Transform& t, Quaternion q) {
    t.SetRotation(q);
}
Quaternion GetLocalRotation(const Transform& t) {
    return t.LocalRotation();
}
void SetLocalRotation(Transform& t, Quaternion q) {
    t.SetLocalRotation(q);
}
Vector3 GetLocalScale(const Transform& t) {
    return t.LocalScale();
}
void SetLocalScale(Transform& t, Vector3 v) {
    t.SetLocalScale(v);
}

// Straight to the end while hopping: each hop is a parabola over its share of the way.
class JumpCore final : public detail::TweenCore {
public:
    // At least one hop: with zero, the hop fraction in Apply would stay 0 and the object would
    // slide flat to the end.
    JumpCore(ObjectRef<SceneObject> object, bool local, Vector3 end, float power, int jumps)
        : m_object(object), m_local(local), m_end(end), m_power(power), m_jumps(std::max(jumps, 1)) {}

protected:
    void Begin() override {
        if (m_object) {
            const Transform& t = m_object->GetTransform();
            // Read in the same space that Apply writes in; mixing the two would make an object
            // under a moved parent leap on the first frame.
            m_start = m_local ? t.LocalPosition() : t.Position();
        }
    }

    void Apply(float t) override {
        if (!m_object) {
            return;
        }
        Vector3 position = Interpolate(m_start, m_end, t);
        // Back and elastic easings leave 0..1, and out there the object stays on the straight
        // line. At t = 1.1 with two jumps the formula would otherwise start another hop.
        if (t > 0.0f && t < 1.0f) {
            // For a hop fraction h the height is 4h(1 - h) of the power: 0 at both ends, 1 in the
            // middle. With two jumps, t = 0.25 gives h = 0.5 and full height, t = 0.5 touches the
            // line, and t = 0.625 gives h = 0.25 and 0.75 of the height.
            const float hops = t * static_cast<float>(m_jumps);
            const float hop = hops - std::floor(hops);
            position.y += m_power * 4.0f * hop * (1.0f - hop);
        }
        Transform& transform = m_object->GetTransform();
        if (m_local) {
            transform.SetLocalPosition(position);
        } else {
            transform.SetPosition(position);
        }
    }

private:
    ObjectRef<SceneObject> m_object;
    bool m_local;
    Vector3 m_end;
    float m_power;
    int m_jumps;
    Vector3 m_start;
};

// Tweens the angle, not the rotation, so that turns of 180° and more keep their direction.
class RotateByCore final : public detail::TweenCore {
public:
    RotateByCore(ObjectRef<SceneObject> object, bool local, Vector3 degrees)
        : m_object(object), m_local(local), m_degrees(degrees) {}

protected:
    void Begin() override {
        if (m_object) {
            const Transform& t = m_object->GetTransform();
            // Kept for the whole tween: Apply turns from this rotation anew each time, so rounding
            // does not build up over the frames.
            m_start = m_local ? t.LocalRotation() : t.Rotation();
        }
    }

    void Apply(float t) override {
        if (!m_object) {
            return;
        }
        Transform& transform = m_object->GetTransform();
        // Puts back exactly the rotation read in Begin. An easing that dips below 0 is held here,
        // while one that passes 1 does turn beyond the final angle.
        if (t <= 0.0f) {
            m_local ? transform.SetLocalRotation(m_start) : transform.SetRotation(m_start);
            return;
        }
        // A 360° turn about one axis stands at 180° for t = 0.5 and is back at the start
        // orientation for t = 1. Blending between the two end rotations would show no motion at
        // all.
        const Quaternion turn = Quaternion::Euler(m_degrees * t);
        if (m_local) {
            transform.SetLocalRotation(m_start * turn);  // about its own axes
        } else {
            transform.SetRotation(turn * m_start);  // about the world axes
        }
    }

private:
    ObjectRef<SceneObject> m_object;
    bool m_local;
    Vector3 m_degrees;
    Quaternion m_start;
};

// The duration is set before Add, so the manager gets a core that already has its length. Bind
// comes after, as it needs the handle that Add returns.
Tween Start(std::shared_ptr<detail::TweenCore> core, Transform& transform, float seconds) {
    core->duration = seconds;
    return Bind(TweensOf(transform).Add(std::move(core)), transform);
}

// Getter and setter share the `local` flag, so the path's start is read in the same space as its
// waypoints.
Tween Path(Transform& transform, std::vector<Vector3> waypoints, float seconds, int subdivisions,
           bool local) {
    ObjectRef<SceneObject> object(transform.Object());
    auto getter = [object, local] {
        if (!object) {
            return Vector3{};
        }
        return local ? object->GetTransform().LocalPosition() : object->GetTransform().Position();
    };
    auto setter = [object, local](Vector3 position) {
        if (object) {
            local ? object->GetTransform().SetLocalPosition(position)
                  : object->GetTransform().SetPosition(position);
        }
    };
    return Bind(tweens::PathTo(TweensOf(transform), std::move(getter), std::move(setter),
                               std::move(waypoints), seconds, subdivisions),
                transform);
}

}  // namespace

namespace tweens {

Tween MoveTo(Transform& transform, Vector3 position, float seconds) {
    return TransformValue<Vector3>(transform, GetPosition, SetPosition, position, seconds);
}

Tween LocalMoveTo(Transform& transform, Vector3 localPosition, float seconds) {
    return TransformValue<Vector3>(transform, GetLocalPosition, SetLocalPosition, localPosition, seconds);
}

Tween JumpTo(Transform& transform, Vector3 position, float power, int jumps, float seconds) {
    return Start(
        std::make_shared<JumpCore>(ObjectRef<SceneObject>(transform.Object()), false, position, power, jumps),
        transform, seconds);
}

Tween LocalJumpTo(Transform& transform, Vector3 localPosition, float power, int jumps, float seconds) {
    return Start(std::make_shared<JumpCore>(ObjectRef<SceneObject>(transform.Object()), true, localPosition,
                                            power, jumps),
                 transform, seconds);
}

// Normalized because a quaternion of another length is not a pure rotation. The Euler overload
// passes through here too.
Tween RotateTo(Transform& transform, Quaternion rotation, float seconds) {
    return TransformValue<Quaternion>(transform, GetRotation, SetRotation, rotation.Normalized(), seconds);
}

// Only the final orientation survives the conversion: from no rotation, 270° about one axis is
// reached as 90° the other way. RotateBy keeps the full turn.
Tween RotateTo(Transform& transform, Vector3 eulerDegrees, float seconds) {
    return RotateTo(transform, Quaternion::Euler(eulerDegrees), seconds);
}

Tween LocalRotateTo(Transform& transform, Quaternion localRotation, float seconds) {
    return TransformValue<Quaternion>(transform, GetLocalRotation, SetLocalRotation,
                                      localRotation.Normalized(), seconds);
}

Tween LocalRotateTo(Transform& transform, Vector3 localEulerDegrees, float seconds) {
    return LocalRotateTo(transform, Quaternion::Euler(localEulerDegrees), seconds);
}

Tween RotateBy(Transform& transform, Vector3 eulerDegrees, float seconds) {
    return Start(
        std::make_shared<RotateByCore>(ObjectRef<SceneObject>(transform.Object()), false, eulerDegrees),
        transform, seconds);
}

Tween LocalRotateBy(Transform& transform, Vector3 eulerDegrees, float seconds) {
    return Start(
        std::make_shared<RotateByCore>(ObjectRef<SceneObject>(transform.Object()), true, eulerDegrees),
        transform, seconds);
}

Tween ScaleTo(Transform& transform, Vector3 localScale, float seconds) {
    return TransformValue<Vector3>(transform, GetLocalScale, SetLocalScale, localScale, seconds);
}

Tween ScaleTo(Transform& transform, float uniformScale, float seconds) {
    return ScaleTo(transform, Vector3{uniformScale, uniformScale, uniformScale}, seconds);
}

// The waypoints are taken by value and moved along, so a caller can hand over a temporary without
// copying the points.
Tween PathTo(Transform& transform, std::vector<Vector3> waypoints, float seconds, int subdivisions) {
    return Path(transform, std::move(waypoints), seconds, subdivisions, false);
}

Tween LocalPathTo(Transform& transform, std::vector<Vector3> localWaypoints, float seconds,
                  int subdivisions) {
    return Path(transform, std::move(localWaypoints), seconds, subdivisions, true);
}

}  // namespace tweens

}  // namespace tidora
