#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"
#include "platform/tween/Tween.h"

namespace tidora {

// Interpolation of the tweenable value types. Written as a·(1 − t) + b·t so that t = 0 gives a
// and t = 1 gives b bit for bit; t may leave 0..1 for overshooting easings.
inline float Interpolate(float a, float b, float t) {
    return a * (1.0f - t) + b * t;
}
inline Vector2 Interpolate(Vector2 a, Vector2 b, float t) {
    return {Interpolate(a.x, b.x, t), Interpolate(a.y, b.y, t)};
}
inline Vector3 Interpolate(Vector3 a, Vector3 b, float t) {
    return {Interpolate(a.x, b.x, t), Interpolate(a.y, b.y, t), Interpolate(a.z, b.z, t)};
}
inline Color Interpolate(Color a, Color b, float t) {
    return {Interpolate(a.r, b.r, t), Interpolate(a.g, b.g, t), Interpolate(a.b, b.b, t),
            Interpolate(a.a, b.a, t)};
}
// The shorter way round; an overshoot is held at the ends.
inline Quaternion Interpolate(Quaternion a, Quaternion b, float t) {
    if (t <= 0.0f) {
        return a;
    }
    if (t >= 1.0f) {
        return b;
    }
    return Quaternion::Slerp(a, b, t);
}

// The end value of a relative tween: the start moved by `by` (rotated by it, for a rotation).
inline float Offset(float from, float by) {
    return from + by;
}
inline Vector2 Offset(Vector2 from, Vector2 by) {
    return from + by;
}
inline Vector3 Offset(Vector3 from, Vector3 by) {
    return from + by;
}
inline Color Offset(Color from, Color by) {
    return {from.r + by.r, from.g + by.g, from.b + by.b, from.a + by.a};
}
inline Quaternion Offset(Quaternion from, Quaternion by) {
    return from * by;
}

namespace detail {

// A tween of any value reached through a getter and a setter. Without a fixed start value it
// reads the getter when it first plays.
template <typename T>
class ValueTweenCore final : public TweenCore {
public:
    ValueTweenCore(std::function<T()> getter, std::function<void(T)> setter, std::optional<T> from, T to)
        : m_getter(std::move(getter)), m_setter(std::move(setter)), m_fixedFrom(std::move(from)), m_to(to) {}

    void SetRelative(bool relative) override { m_relative = relative; }

    void Release() override {
        TweenCore::Release();
        m_getter = nullptr;
        m_setter = nullptr;
    }

protected:
    void Begin() override {
        if (m_fixedFrom) {
            m_from = *m_fixedFrom;
        } else if (m_getter) {
            m_from = m_getter();
        }
        m_end = m_relative ? Offset(m_from, m_to) : m_to;
    }

    void Apply(float t) override {
        if (m_setter) {
            m_setter(Interpolate(m_from, m_end, t));
        }
    }

private:
    std::function<T()> m_getter;
    std::function<void(T)> m_setter;
    std::optional<T> m_fixedFrom;
    T m_to;
    T m_from{};
    T m_end{};
    bool m_relative = false;
};

}  // namespace detail

}  // namespace tidora
