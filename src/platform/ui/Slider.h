#pragma once

#include <algorithm>

#include "platform/reactive/Event.h"
#include "platform/scene/ObjectRef.h"
#include "platform/ui/UiControl.h"

namespace tidora {

class ComponentTypes;
class TypeRegistry;

class Image;
class UiRect;

// A bar between a minimum and a maximum; the value is always kept inside them. Its fill shows
// the value: a fill rectangle stretched from the left to the value's fraction, or a filled
// image's fill amount. Dragging along its rectangle sets the value while it is interactable.
class Slider : public UiControl {
public:
    // Makes the type and its fields known to content files.
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    float Value() const { return m_value; }
    void SetValue(float value);
    float MinValue() const { return m_min; }
    float MaxValue() const { return m_max; }
    void SetRange(float min, float max);
    // The value as a fraction of the range, 0..1.
    float NormalizedValue() const { return m_max > m_min ? (m_value - m_min) / (m_max - m_min) : 0.0f; }
    void SetNormalizedValue(float fraction) {
        SetValue(m_min + (m_max - m_min) * std::clamp(fraction, 0.0f, 1.0f));
    }

    void SetFillRect(UiRect* fill);
    void SetFillImage(Image* fill);

    Event<float> EventValueChanged;

protected:
    void OnCreated() override;
    void OnPointerDown(Vector2 screen) override { DragTo(screen); }
    void OnPointerMove(Vector2 screen) override { DragTo(screen); }

private:
    void DragTo(Vector2 screen);
    void ShowFill();

    float m_value = 0;
    float m_min = 0;
    float m_max = 1;
    ObjectRef<UiRect> m_fillRect;
    ObjectRef<Image> m_fillImage;
};

}  // namespace tidora
