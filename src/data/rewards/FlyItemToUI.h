#pragma once

#include <functional>

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"
#include "platform/tween/Tween.h"

namespace tidora {

class Camera;
class ComponentTypes;
class TypeRegistry;

// Flies a 3D item (a gift) towards a point where the UI shows it: along a quadratic curve that
// bows sideways as seen from the camera, and an appearance animation played by the item's state
// machine.
class FlyItemToUI : public Component, public IUpdate {
public:
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    static constexpr const char* APPEARANCE_SPEED_PARAMETER = "appearance_anim_speed";
    static constexpr const char* APPEARANCE_DURATION_PARAMETER = "appearance_anim_duration";
    static constexpr const char* SHOW_TRIGGER = "show_item";

    using Finished = std::function<void(FlyItemToUI& item)>;

    // After `delay` seconds the item's appearance clip plays so that it lasts `duration` seconds.
    void ShowAppearanceAnimation(float delay, float duration);
    // After `delay` seconds the item flies from where it is to `finishPosition` in `duration`
    // seconds. The curve's control point lies halfway, moved across the flight (as the camera sees
    // it) by a random amount in [x, z] of `flyOffsetPositions` and along it by one in [y, w].
    // `onFinished` runs once: on arrival, or when the item is destroyed before.
    void ShowFlyAnimation(const Camera& camera, Vector3 finishPosition, Vector4 flyOffsetPositions,
                          float delay, float duration, Finished onFinished);

    bool IsFlying() const { return m_flying; }
    Vector3 ControlPoint() const { return m_control; }

    void Update() override;

protected:
    void OnDestroyed() override;

private:
    void Finish();

    Tween m_appearance;
    bool m_flying = false;
    float m_elapsed = 0;
    float m_delay = 0;
    float m_duration = 0;
    Vector3 m_start;
    Vector3 m_control;
    Vector3 m_finish;
    Finished m_onFinished;
};

}  // namespace tidora
