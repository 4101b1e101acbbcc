#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/tween/CatmullRomPath.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/ValueTween.h"

// Makers of tweens of any value through a getter and a setter, of timed calls and of sequences.
// Every maker starts its tween on the tween manager it is given (a component has its engine's:
// `GetEngine().Tweens()`); it first plays on the next frame. Tweens of scene objects are in
// `TransformTweens.h` and find the manager through the object.
namespace tidora::tweens {

// From the getter's value when the tween starts to `to` over `seconds`. T is float, Vector2,
// Vector3, Color or Quaternion.
template <typename T>
Tween To(TweenManager& manager, std::type_identity_t<std::function<T()>> getter,
         std::type_identity_t<std::function<void(T)>> setter, T to, float seconds) {
    auto core =
        std::make_shared<detail::ValueTweenCore<T>>(std::move(getter), std::move(setter), std::nullopt, to);
    core->duration = seconds;
    return manager.Add(std::move(core));
}

// From `from` to `to` over `seconds`, each value handed to `onValue`.
template <typename T>
Tween Value(TweenManager& manager, T from, T to, float seconds,
            std::type_identity_t<std::function<void(T)>> onValue) {
    auto core = std::make_shared<detail::ValueTweenCore<T>>(nullptr, std::move(onValue), from, to);
    core->duration = seconds;
    return manager.Add(std::move(core));
}

// A colour through a getter and a setter (an image, a material, a text).
Tween ColorTo(TweenManager& manager, std::function<Color()> getter, std::function<void(Color)> setter,
              Color to, float seconds);
// Only the alpha of a colour.
Tween Fade(TweenManager& manager, std::function<Color()> getter, std::function<void(Color)> setter,
           float alpha, float seconds);

// Along a Catmull-Rom path from the getter's value when the tween starts (left out when it is
// already on the first waypoint) through `waypoints`, at constant speed.
Tween PathTo(TweenManager& manager, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
             std::vector<Vector3> waypoints, float seconds,
             int subdivisions = CatmullRomPath::DEFAULT_SUBDIVISIONS);

// Calls `action` once, `seconds` from now (on the first frame at or after that time).
Tween DelayedCall(TweenManager& manager, float seconds, std::function<void()> action);

// An empty sequence, started: fill it in the same frame.
Sequence NewSequence(TweenManager& manager);

}  // namespace tidora::tweens
