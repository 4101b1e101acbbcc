#pragma once

#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace tidora {

class Animator;
class ComponentTypes;
class TypeRegistry;

// The level's fridge: opens and closes its door through the fridge's state machine, resets it,
// and hides the decorations that would stand in the way while cups are restocked.
//
// The door has two open poses: ajar, the look of the first sub-level start ("OpenDoorTinderMode"),
// and wide open, the restocking look ("OpenDoor"). The level always opens it ajar first, so a
// wide opening is still fired on an ajar door; an open door of either pose counts as open for
// everything else.
//
// Content fields: "m_animator" (the door's state machine) and "m_elementsForHide" (objects). The
// state machine keeps its state while the fridge is inactive (an animator never moves while
// disabled), so a copy of the fridge goes on in the pose of the original.
class RefrigeratorController : public Component {
public:
    // Makes the type and its fields known to content files.
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    static constexpr std::string_view TRIGGER_OPEN_DOOR = "OpenDoor";
    static constexpr std::string_view TRIGGER_OPEN_DOOR_TINDER_MODE = "OpenDoorTinderMode";
    static constexpr std::string_view TRIGGER_CLOSE_DOOR_TINDER_MODE = "CloseDoorTinderMode";
    static constexpr std::string_view TRIGGER_RESET = "reset";

    // Wide open, unless it is wide open already.
    void AnimationOpenDoor();
    // Ajar, when closed.
    void AnimationOpenDoorTinderMode();
    // Closed, when open.
    void AnimationCloseDoorTinderMode();
    // Back to the closed pose at once, whatever the door does; triggers not yet taken are dropped.
    void AnimationResetContainer();
    void ShowElements() { SetElementsActive(true); }
    void HideElements() { SetElementsActive(false); }

    bool IsOpen() const { return m_isOpen; }
    bool IsWideOpen() const { return m_isOpen && m_isWideOpen; }
    Animator* DoorAnimator() const { return m_animator.Get(); }
    void SetDoorAnimator(Animator* animator);
    const std::vector<ObjectRef<SceneObject>>& ElementsForHide() const { return m_elementsForHide; }
    void AddElementForHide(SceneObject& element) { m_elementsForHide.emplace_back(&element); }

private:
    // Fires the trigger and lets the state machine take it now.
    void Fire(std::string_view trigger);
    void SetElementsActive(bool active);

    ObjectRef<Animator> m_animator;
    std::vector<ObjectRef<SceneObject>> m_elementsForHide;
    bool m_isOpen = false;
    bool m_isWideOpen = false;
};

}  // namespace tidora
