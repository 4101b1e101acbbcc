#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"

namespace tidora {

void Slider::SetValue(float value) {
    if (std::isnan(value)) {
        return;
    }
    const float clamped = std::clamp(value, m_min, m_max);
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
    SetNormalizedValue((local.x - rect->Rect().XMin()) / rect->Rect().width);
}

}  // namespace tidora
