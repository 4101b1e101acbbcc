/*
 * Drives the fridge door by pairing two flags with triggers on an animator. The open and close
 * methods check the flags, update them and fire one trigger, so repeated calls do nothing; the
 * reset skips the check. A full run goes from closed (false, false) to ajar (true, false), wide
 * (true, true) and back to closed.
 */
#include "game/level/RefrigeratorController.h"

#include "platform/animation/Animator.h"
#include "platform/content/ComponentTypes.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {

void RefrigeratorController::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<RefrigeratorController>("Tidora.Game.RefrigeratorController", "Tidora.Game");
    components.Add<RefrigeratorController>(registry)
        .Reference("m_animator", &RefrigeratorController::m_animator)
        .ReferenceList<SceneObject>(
            "m_elementsForHide",
            [](RefrigeratorController& self, SceneObject& element, const Json&) {
                self.AddElementForHide(element);
                return true;
            },
            [](RefrigeratorController& self) { self.m_elementsForHide.clear(); },
            [](const RefrigeratorController& self) {
                std::vector<ReferenceTarget> targets;
                // References to destroyed objects are left out of the list that is handed back.
                for (const ObjectRef<SceneObject>& element : self.m_elementsForHide) {
                    if (element) {
                        targets.push_back(ReferenceTarget{element.Get(), nullptr});
                    }
                }
                return targets;
            });
}

void RefrigeratorController::SetDoorAnimator(Animator* animator) {
    m_animator = ObjectRef<Animator>(animator);
}

void RefrigeratorController::AnimationOpenDoor() {
    // Testing for wide open, not just open, lets an ajar door go on to wide.
    if (IsWideOpen()) {
        return;
    }
    m_isOpen = true;
    m_isWideOpen = true;
    Fire(TRIGGER_OPEN_DOOR);
}

void RefrigeratorController::AnimationOpenDoorTinderMode() {
    // Either open pose stops this, so a wide door is not drawn back to ajar.
    if (m_isOpen) {
        return;
    }
    m_isOpen = true;
    m_isWideOpen = false;
    Fire(TRIGGER_OPEN_DOOR_TINDER_MODE);
}

void RefrigeratorController::AnimationCloseDoorTinderMode() {
    if (!m_isOpen) {
        return;
    }
    m_isOpen = false;
    m_isWideOpen = false;
    Fire(TRIGGER_CLOSE_DOOR_TINDER_MODE);
}

void RefrigeratorController::AnimationResetContainer() {
    m_isOpen = false;
    m_isWideOpen = false;
    if (Animator* animator = m_animator.Get()) {
        // A door trigger still waiting for its state would otherwise reopen the reset door.
        animator->ResetTrigger(TRIGGER_OPEN_DOOR);
        animator->ResetTrigger(TRIGGER_OPEN_DOOR_TINDER_MODE);
        animator->ResetTrigger(TRIGGER_CLOSE_DOOR_TINDER_MODE);
    }
    // Fired even when the flags already say closed, because the animator may stand in another
    // pose, as at level start.
    Fire(TRIGGER_RESET);
}

void RefrigeratorController::Fire(std::string_view trigger) {
    if (Animator* animator = m_animator.Get()) {
        animator->SetTrigger(trigger);
        // A zero-length update lets the trigger be taken now without moving time on. Without an
        // animator the callers' flags have still changed.
        animator->Update(0);
    }
}

void RefrigeratorController::SetElementsActive(bool active) {
    for (const ObjectRef<SceneObject>& element : m_elementsForHide) {
        if (SceneObject* object = element.Get()) {
            object->SetActive(active);
        }
    }
}

}  // namespace tidora
