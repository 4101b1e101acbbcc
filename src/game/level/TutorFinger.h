#pragma once

#include <memory>
#include <string_view>

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace tidora {

class Animator;
class ComponentTypes;
class DependencyContainer;
class TypeRegistry;
class UIManager;

// A pointing hand on the UI layer that shows the player what to do. Its state machine has the
// triggers "reset", "show" and "hide"; repeated shows or hides fire nothing more.
//
// Content field: "m_animator" (the hand's state machine; the object's own when not set).
class TutorFinger : public Component {
public:
    // Makes the type and its fields known to content files.
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    static constexpr std::string_view TRIGGER_RESET = "reset";
    static constexpr std::string_view TRIGGER_SHOW = "show";
    static constexpr std::string_view TRIGGER_HIDE = "hide";

    virtual void Inject(DependencyContainer& container);

    virtual void Show();
    // Moves the hand to the world position first.
    virtual void Show(Vector3 worldPosition);
    // Moves the hand to the UI camera's world point under the screen position first.
    virtual void ShowWithScreenPosition(Vector2 screenPosition);
    virtual void Hide();

    bool IsShow() const { return m_isShow; }
    Animator* HandAnimator() const { return m_animator.Get(); }
    void SetHandAnimator(Animator* animator);

protected:
    void OnCreated() override;
    void SetTrigger(std::string_view trigger);
    // The UI camera's world point under the screen position, at the hand's depth; the position
    // itself when there is no UI camera.
    Vector3 ScreenToUiWorld(Vector2 screenPosition) const;

    ObjectRef<Animator> m_animator;
    std::shared_ptr<UIManager> m_uiManager;
    bool m_isShow = false;
};

}  // namespace tidora
