#pragma once

#include <string>

#include "platform/math/Color.h"
#include "platform/scene/Component.h"

namespace tidora {

// A sprite (by its asset key or name) tinted by a colour.
class Image : public Component {
public:
    const std::string& Sprite() const { return m_sprite; }
    void SetSprite(std::string sprite) { m_sprite = std::move(sprite); }
    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }

private:
    std::string m_sprite;
    Color m_color = Color::White();
};

}  // namespace tidora
