#include "platform/ui/UiShape.h"

#include <algorithm>

namespace tidora {

void UiShape::Emit(UiDrawList& list, const UiDrawContext& context) const {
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
        command.radius = m_radius < 0 ? half : std::min(m_radius * context.scale, half);
    }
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

}  // namespace tidora
