#pragma once

#include <optional>

#include "platform/math/Ray.h"
#include "platform/math/Vector.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Layers.h"

namespace tidora {

class Camera;

// One finger on the screen, from the frame it goes down to the frame it goes up. Positions are
// screen pixels, origin bottom-left, y up. "Scaled" values are divided by the input's scaling
// factor (see `FingerInput::ScalingFactor`) and so read the same on every screen size.
//
// Fingers are owned by `FingerInput`; a reference from an event is valid for the rest of that
// frame. Keep the `Index()` to follow a finger across frames.
class Finger {
public:
    int Index() const { return m_index; }

    Vector2 ScreenPosition() const { return m_screenPosition; }
    // Where the finger was at the end of the previous frame (its down position on its first frame).
    Vector2 LastScreenPosition() const { return m_lastScreenPosition; }
    Vector2 StartScreenPosition() const { return m_startScreenPosition; }

    // Movement since the previous frame.
    Vector2 ScreenDelta() const { return m_screenPosition - m_lastScreenPosition; }
    Vector2 ScaledDelta() const { return ScreenDelta() / m_scalingFactor; }
    // Whole movement since the finger went down.
    Vector2 SwipeScreenDelta() const { return m_screenPosition - m_startScreenPosition; }
    Vector2 SwipeScaledDelta() const { return SwipeScreenDelta() / m_scalingFactor; }
    bool HasMoved() const { return m_screenPosition != m_lastScreenPosition; }

    // Seconds since the finger went down (0 on its first frame).
    float Age() const { return m_age; }
    // Went down / went up this frame. A finger that is up is gone on the next frame.
    bool WentDown() const { return m_wentDown; }
    bool WentUp() const { return m_wentUp; }
    // A claimer (the UI) took this finger when it went down; the world should leave it alone.
    bool StartedOverUi() const { return m_startedOverUi; }

    // The ray from `camera` through the finger's current / down position.
    Ray GetRay(const Camera& camera) const;
    Ray GetStartRay(const Camera& camera) const;
    // The nearest collider under the finger, seen through `camera`, in the physics world of the
    // camera's scene manager.
    std::optional<RaycastHit> Raycast(const Camera& camera,
                                      float maxDistance = PhysicsWorld::INFINITE_DISTANCE,
                                      LayerMask mask = LayerMask::Everything()) const;

private:
    friend class FingerInput;

    int m_index = 0;
    Vector2 m_screenPosition;
    Vector2 m_lastScreenPosition;
    Vector2 m_startScreenPosition;
    float m_scalingFactor = 1;
    float m_age = 0;
    double m_lastFastMoveTime = -1;  // < 0: never moved fast
    bool m_wentDown = false;
    bool m_wentUp = false;
    bool m_startedOverUi = false;
};

}  // namespace tidora
