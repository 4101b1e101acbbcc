#pragma once

#include <optional>

#include "platform/math/Color.h"
#include "platform/ui/UiGraphic.h"

namespace tidora {

class ComponentTypes;
class TypeRegistry;

// A drawn shape filling its rectangle: a rounded rectangle (a pill at full rounding) or a
// circle, with an optional gradient, border and soft drop shadow, so that panels and buttons
// look finished without hand-drawn sprites. Sizes are in canvas units.
class UiShape : public UiGraphic {
public:
    // Makes the type and its fields known to content files.
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    enum class Kind { RoundedRect, Circle };
    // A radius that rounds the short side completely.
    static constexpr float PILL = -1;

    explicit UiShape(Kind kind = Kind::RoundedRect, Color color = Color::White())
        : UiGraphic(color), m_kind(kind) {}

    Kind ShapeKind() const { return m_kind; }
    void SetShapeKind(Kind kind) { m_kind = kind; }
    float Radius() const { return m_radius; }
    void SetRadius(float radius) { m_radius = radius; }
    // The fill runs from the colour to `to`; nothing for a flat fill.
    void SetGradient(Color to, UiGradientDirection direction = UiGradientDirection::TopToBottom) {
        m_gradientTo = to;
        m_direction = direction;
    }
    void ClearGradient() { m_gradientTo.reset(); }
    const std::optional<Color>& GradientTo() const { return m_gradientTo; }
    UiGradientDirection GradientDirection() const { return m_direction; }
    float BorderWidth() const { return m_borderWidth; }
    Color BorderColor() const { return m_borderColor; }
    Color ShadowColor() const { return m_shadowColor; }
    Vector2 ShadowOffset() const { return m_shadowOffset; }
    float ShadowSoftness() const { return m_shadowSoftness; }
    void SetBorder(float width, Color color) {
        m_borderWidth = width;
        m_borderColor = color;
    }
    void SetShadow(Color color, Vector2 offset, float softness) {
        m_shadowColor = color;
        m_shadowOffset = offset;
        m_shadowSoftness = softness;
    }

    void Emit(UiDrawList& list, const UiDrawContext& context) const override;

private:
    Kind m_kind;
    float m_radius = 0;
    std::optional<Color> m_gradientTo;
    UiGradientDirection m_direction = UiGradientDirection::TopToBottom;
    float m_borderWidth = 0;
    Color m_borderColor = Color::Clear();
    Color m_shadowColor = Color::Clear();
    Vector2 m_shadowOffset;
    float m_shadowSoftness = 0;
};

}  // namespace tidora
