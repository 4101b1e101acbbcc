#pragma once

#include "platform/math/Vector.h"
#include "platform/reactive/Disposable.h"
#include "platform/reactive/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace tidora {

class Camera;
class ComponentTypes;
class Finger;
class TypeRegistry;
class UiRect;

// Passes on the touches of one finger inside a rectangle of the UI: the first finger down is
// followed until it goes up; its moves and swipes count only inside the rectangle.
class SwipeCatcher : public Component {
public:
    static constexpr int FINGER_ID_DEFAULT = -5;

    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    Event<const Finger&> EventFingerSwipe;
    Event<const Finger&> EventFingerUpdate;
    Event<const Finger&> EventFingerUp;
    Event<const Finger&> EventFingerDown;

    // The camera among the ancestors, looked up once; null on a canvas drawn without one.
    Camera* ParentCamera();
    void SetCatcherRect(UiRect* rect);
    int TrackedFinger() const { return m_fingerIndex; }
    // Strictly inside the rectangle's screen projection.
    bool IsInside(Vector2 screenPosition);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnFingerDown(const Finger& finger);
    void OnFingerUp(const Finger& finger);
    void OnFingerSwipe(const Finger& finger);
    void OnFingerUpdate(const Finger& finger);

    ObjectRef<UiRect> m_catcherRect;
    ObjectRef<Camera> m_parentCamera;
    bool m_isCameraLookedUp = false;
    int m_fingerIndex = FINGER_ID_DEFAULT;
    // The finger followed until it went up this frame: its swipe comes after its release.
    int m_releasedFingerIndex = FINGER_ID_DEFAULT;
    Disposable m_downSubscription;
    Disposable m_upSubscription;
    Disposable m_swipeSubscription;
    Disposable m_updateSubscription;
};

}  // namespace tidora
