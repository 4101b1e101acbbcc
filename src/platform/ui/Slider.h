#pragma once

#include <algorithm>

#include "platform/reactive/Event.h"
#include "platform/scene/Component.h"

namespace tidora {

// A bar between a minimum and a maximum; the value is always kept inside them.
class Slider : public Component {
public:
    float Value() const { return m_value; }
    void SetValue(float value) {
        const float clamped = std::clamp(value, m_min, m_max);
        if (clamped == m_value) {
            return;
        }
        m_value = clamped;
        EventValueChanged.Raise(m_value);
    }
    float MinValue() const { return m_min; }
    float MaxValue() const { return m_max; }
    void SetRange(float min, float max) {
        m_min = std::min(min, max);
        m_max = std::max(min, max);
        SetValue(m_value);
    }

    Event<float> EventValueChanged;

private:
    float m_value = 0;
    float m_min = 0;
    float m_max = 1;
};

}  // namespace tidora
