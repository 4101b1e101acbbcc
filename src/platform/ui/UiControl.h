#pragma once

#include <optional>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace tidora {

class UiGraphic;

// Colours a control gives its target graphic in each state.
struct UiControlLook {
    Color normal = Color::White();
    Color pressed = Color::White();
    Color disabled = Color::White();
};

// Something the event system delivers touches to: a button, a toggle, a slider. Touches reach
// it through a touch-target graphic on its object or below it. It reacts only while it is
// interactable, enabled, and no canvas group above it switched interaction off; otherwise it
// still stops the touch but does nothing with it.
class UiControl : public Component {
public:
    bool IsInteractable() const { return m_interactable; }
    void SetInteractable(bool interactable);
    // Interactable here and in every canvas group above (as of the last layout).
    bool IsEffectivelyInteractable() const {
        return m_interactable && m_groupInteractable && IsActiveAndEnabled();
    }
    bool IsPressed() const { return m_pressed; }

    // The graphic whose colour shows the state; the first graphic of this object unless set.
    void SetTargetGraphic(UiGraphic* graphic) { m_target = graphic; }
    // Without a look the target keeps its own colour.
    void SetLook(UiControlLook look);

    // ---- called by the event system
    void PointerDown(Vector2 screen);
    void PointerMove(Vector2 screen);
    void PointerUp(Vector2 screen, bool releasedInside);
    void SetGroupInteractable(bool interactable);

protected:
    virtual void OnPointerDown(Vector2) {}
    virtual void OnPointerMove(Vector2) {}
    // A press released over the control: a click.
    virtual void OnClick() {}
    void OnCreated() override { RefreshLook(); }

private:
    void RefreshLook();

    bool m_interactable = true;
    bool m_groupInteractable = true;
    bool m_pressed = false;
    ObjectRef<UiGraphic> m_target;
    std::optional<UiControlLook> m_look;
};

}  // namespace tidora
