/*
 * Turns a shape's settings into one draw command per call, and exposes those settings to content
 * files. Lengths held in canvas units are multiplied by the context's scale, and colours are faded
 * by its alpha, while the box is taken as given.
 */
#include "platform/ui/UiShape.h"

#include <algorithm>
#include "platform/content/ComponentTypes.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {

void UiShape::Emit(UiDrawList& list, const UiDrawContext& context) const {
    // Fill, gradient, border and shadow all fade by the same factor, so the shape disappears as a
    // whole.
    const auto fade = [&](Color c) { return c.WithAlpha(c.a * context.alpha); };
    UiDrawCommand command;
    command.box = context.box;
    command.canvasSortOrder = context.sortOrder;
    command.color = fade(GetColor());
    if (m_kind == Kind::Circle) {
        command.kind = UiDrawKind::Circle;
    } else {
        command.kind = m_gradientTo ? UiDrawKind::GradientRect : UiDrawKind::RoundedRect;
        const float half = std::min(context.box.width, context.box.height) * 0.5f;
        // Half the short side is the largest radius that fits, and it needs no scale because it
        // comes from the box itself. For a 200 by 80 box at scale 2, a radius of 28 becomes 56 and
        // is capped at 40; any negative radius gives 40 directly.
        command.radius = m_radius < 0 ? half : std::min(m_radius * context.scale, half);
    }
    // A circle is drawn flat even when a gradient is set.
    if (m_gradientTo && m_kind == Kind::RoundedRect) {
        command.color2 = fade(*m_gradientTo);
        command.gradient = m_direction;
    }
    command.borderWidth = m_borderWidth * context.scale;
    command.borderColor = fade(m_borderColor);
    command.shadowColor = fade(m_shadowColor);
    command.shadowOffset = m_shadowOffset * context.scale;
    command.shadowSoftness = m_shadowSoftness * context.scale;
    list.commands.push_back(std::move(command));
}

void UiShape::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    // The kind is stored as a number, where 1 is a circle and anything else a rounded rectangle.
    // Reading the gradient colour of a flat shape gives its fill colour, while writing one
    // switches the gradient on.
    registry.Register<UiShape>("Tidora.UI.UiShape", "Tidora.UI")
        .Base<UiGraphic>()
        .Property(
            "m_kind", [](const UiShape& s) { return static_cast<int>(s.ShapeKind()); },
            [](UiShape& s, int kind) { s.SetShapeKind(kind == 1 ? Kind::Circle : Kind::RoundedRect); })
        .Property("m_radius", &UiShape::Radius, &UiShape::SetRadius)
        .Property(
            "m_gradientTo", [](const UiShape& s) { return s.GradientTo().value_or(s.GetColor()); },
            [](UiShape& s, Color to) { s.SetGradient(to, s.GradientDirection()); })
        .Property("m_borderWidth", &UiShape::BorderWidth,
                  [](UiShape& s, float width) { s.SetBorder(width, s.BorderColor()); })
        .Property("m_borderColor", &UiShape::BorderColor,
                  [](UiShape& s, Color color) { s.SetBorder(s.BorderWidth(), color); })
        .Property("m_shadowColor", &UiShape::ShadowColor,
                  [](UiShape& s, Color color) { s.SetShadow(color, s.ShadowOffset(), s.ShadowSoftness()); })
        .Property(
            "m_shadowOffset", &UiShape::ShadowOffset,
            [](UiShape& s, Vector2 offset) { s.SetShadow(s.ShadowColor(), offset, s.ShadowSoftness()); })
        .Property("m_shadowSoftness", &UiShape::ShadowSoftness, [](UiShape& s, float softness) {
            // SetShadow replaces all three values, so the other two are passed back unchanged and
            // the fields can be loaded in any order.
            s.SetShadow(s.ShadowColor(), s.ShadowOffset(), softness);
        });
    components.Add<UiShape>(registry);
}

}  // namespace tidora
