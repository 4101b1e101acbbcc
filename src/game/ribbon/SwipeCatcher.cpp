/*
 * Narrows the engine's finger events to the one finger being followed and raises its own events
 * for listeners. Enabling subscribes to the input and disabling drops the subscriptions.
 * m_fingerIndex holds the followed finger from its press to its release, and m_releasedFingerIndex
 * carries it a little further for the swipe. Presses and releases pass wherever they happen, while
 * moves and swipes are first tested against the rectangle as the camera projects it.
 */
#include "game/ribbon/SwipeCatcher.h"

#include <algorithm>

#include "platform/camera/Camera.h"
#include "platform/content/ComponentTypes.h"
#include "platform/engine/Engine.h"
#include "platform/input/Finger.h"
#include "platform/types/TypeBuilder.h"
#include "platform/ui/UiRect.h"

namespace tidora {

void SwipeCatcher::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<SwipeCatcher>("Tidora.Game.Ribbon.SwipeCatcher", "Tidora.Game");
    components.Add<SwipeCatcher>(registry).Reference("m_catcherRect", &SwipeCatcher::m_catcherRect);
}

void SwipeCatcher::SetCatcherRect(UiRect* rect) {
    m_catcherRect = ObjectRef<UiRect>(rect);
}

void SwipeCatcher::OnEnable() {
    FingerInput& input = GetEngine().Input();
    m_downSubscription = input.EventFingerDown.Subscribe([this](const Finger& f) { OnFingerDown(f); });
    m_upSubscription = input.EventFingerUp.Subscribe([this](const Finger& f) { OnFingerUp(f); });
    m_swipeSubscription = input.EventFingerSwipe.Subscribe([this](const Finger& f) { OnFingerSwipe(f); });
    m_updateSubscription = input.EventFingerUpdate.Subscribe([this](const Finger& f) { OnFingerUpdate(f); });
}

void SwipeCatcher::OnDisable() {
    m_downSubscription.Dispose();
    m_upSubscription.Dispose();
    m_swipeSubscription.Dispose();
    m_updateSubscription.Dispose();
    // A finger followed when the catcher went off would otherwise block every later touch.
    m_fingerIndex = FINGER_ID_DEFAULT;
}

// The flag, not the reference, tells whether the lookup was done, so that finding no camera is
// remembered too and the ancestors are not searched again on each touch.
Camera* SwipeCatcher::ParentCamera() {
    if (!m_isCameraLookedUp) {
        m_isCameraLookedUp = true;
        m_parentCamera = ObjectRef<Camera>(Object().GetComponentInParent<Camera>(true));
    }
    return m_parentCamera.Get();
}

bool SwipeCatcher::IsInside(Vector2 screenPosition) {
    const UiRect* rect = m_catcherRect.Get();
    if (rect == nullptr) {
        return false;
    }
    const auto corners = rect->WorldCorners();
    Vector2 bottomLeft{corners[0].x, corners[0].y};
    Vector2 topRight{corners[2].x, corners[2].y};
    if (const Camera* camera = ParentCamera()) {
        bottomLeft = camera->WorldToScreenPoint(corners[0]);
        topRight = camera->WorldToScreenPoint(corners[2]);
    }
    // The two corners may come out in either order after projection, so the edges are sorted:
    // corners at x 300 and 100 give left 100 and right 300.
    const float left = std::min(bottomLeft.x, topRight.x);
    const float right = std::max(bottomLeft.x, topRight.x);
    const float bottom = std::min(bottomLeft.y, topRight.y);
    const float top = std::max(bottomLeft.y, topRight.y);
    return screenPosition.x > left && screenPosition.x < right && screenPosition.y > bottom &&
           screenPosition.y < top;
}

void SwipeCatcher::OnFingerDown(const Finger& finger) {
    // Cleared before the check below, so even a second finger's press ends the wait for the
    // released finger's swipe.
    m_releasedFingerIndex = FINGER_ID_DEFAULT;
    if (m_fingerIndex != FINGER_ID_DEFAULT) {
        return;
    }
    m_fingerIndex = finger.Index();
    EventFingerDown.Raise(finger);
}

void SwipeCatcher::OnFingerUp(const Finger& finger) {
    if (finger.Index() != m_fingerIndex) {
        return;
    }
    m_fingerIndex = FINGER_ID_DEFAULT;
    m_releasedFingerIndex = finger.Index();
    EventFingerUp.Raise(finger);
}

void SwipeCatcher::OnFingerSwipe(const Finger& finger) {
    // The input raises a swipe right after the release, when the finger is no longer followed.
    const bool isFollowed = finger.Index() == m_fingerIndex || finger.Index() == m_releasedFingerIndex;
    // The wait ends with the first swipe, whichever finger made it; isFollowed was worked out
    // above because it still needs the old value.
    m_releasedFingerIndex = FINGER_ID_DEFAULT;
    if (isFollowed && IsInside(finger.StartScreenPosition()) && IsInside(finger.ScreenPosition())) {
        EventFingerSwipe.Raise(finger);
    }
}

void SwipeCatcher::OnFingerUpdate(const Finger& finger) {
    if (finger.Index() == m_fingerIndex && IsInside(finger.ScreenPosition())) {
        EventFingerUpdate.Raise(finger);
    }
}

}  // namespace tidora
