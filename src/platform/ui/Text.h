#pragma once

#include <string>

#include "platform/math/Color.h"
#include "platform/scene/Component.h"

namespace tidora {

// A line or block of text shown on a canvas.
class Text : public Component {
public:
    const std::string& GetText() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }

private:
    std::string m_text;
    Color m_color = Color::FromBytes(0x3A, 0x3A, 0x4A);
};

}  // namespace tidora
