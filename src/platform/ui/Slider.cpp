/*
 * Keeps a value inside a range and mirrors it in the optional fill rectangle and fill image.
 * Pointer input goes through DragTo, which turns a screen point into a fraction, and ends in
 * SetValue, where the value is clamped, the fill updated and the event raised, in that order.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/content/ComponentTypes.h"
#include "platform/types/TypeBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"

namespace tidora {

void Slider::SetValue(float value) {
    if (std::isnan(value)) {
        return;
    }
    const float clamped = std::clamp(value, m_min, m_max);
    // An unchanged value raises nothing, so a listener that sets the same value again does not
    // loop.
    if (clamped == m_value) {
        return;
    }
    m_value = clamped;
    ShowFill();
    EventValueChanged.Raise(m_value);
}

void Slider::SetRange(float min, float max) {
    m_min = std::min(min, max);
    m_max = std::max(min, max);
    SetValue(m_value);
    // The fraction can change while the value does not: 5 moves from 0.5 to 0.25 when 0..10
    // becomes 0..20, and SetValue returns early then.
    ShowFill();
}

void Slider::SetFillRect(UiRect* fill) {
    m_fillRect = fill;
    ShowFill();
}

void Slider::SetFillImage(Image* fill) {
    m_fillImage = fill;
    ShowFill();
}

void Slider::ShowFill() {
    const float fraction = NormalizedValue();
    if (UiRect* rect = m_fillRect.Get()) {
        rect->SetAnchors({0, rect->AnchorMin().y}, {fraction, rect->AnchorMax().y});
    }
    if (Image* image = m_fillImage.Get()) {
        image->SetFillAmount(fraction);
    }
}

void Slider::DragTo(Vector2 screen) {
    const UiRect* rect = GetComponent<UiRect>();
    Vector2 local;
    if (!rect || !rect->ScreenPointToLocal(screen, local) || rect->Rect().width <= 0) {
        return;
    }
    // With a left edge of -100 and a width of 200, a local x of 50 gives 0.75.
    SetNormalizedValue((local.x - rect->Rect().XMin()) / rect->Rect().width);
}

void Slider::OnCreated() {
    UiControl::OnCreated();
    SetRange(m_min, m_max);  // content sets the bounds one by one
    ShowFill();
}

void Slider::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<Slider>("Tidora.UI.Slider", "Tidora.UI")
        .Property("m_interactable", &UiControl::IsInteractable, &UiControl::SetInteractable)
        .Field("m_minValue", &Slider::m_min)
        .Field("m_maxValue", &Slider::m_max)
        .Field("m_value", &Slider::m_value);
    components.Add<Slider>(registry)
        .Reference("m_fillRect", &Slider::m_fillRect)
        .Reference("m_fillImage", &Slider::m_fillImage);
}

}  // namespace tidora
