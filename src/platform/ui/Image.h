#pragma once

#include <algorithm>
#include <string>

#include "platform/math/Color.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiSpriteCatalogue.h"

namespace tidora {

class ComponentTypes;
class TypeRegistry;

// A sprite (by its asset key or name) tinted by a colour, drawn over its rectangle: stretched,
// nine-sliced (panels), or partly filled (bars and timers).
class Image : public UiGraphic {
public:
    // Makes the type and its fields known to content files.
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    const std::string& Sprite() const { return m_sprite; }
    void SetSprite(std::string sprite) { m_sprite = std::move(sprite); }

    UiImageMode Mode() const { return m_mode; }
    void SetMode(UiImageMode mode) { m_mode = mode; }
    // Pixels of the sprite's edges kept unstretched in Sliced mode.
    const UiPadding& SliceBorder() const { return m_border; }
    void SetSliceBorder(UiPadding border) { m_border = border; }

    UiFillMethod FillMethod() const { return m_fillMethod; }
    void SetFillMethod(UiFillMethod method) { m_fillMethod = method; }
    float FillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount) { m_fillAmount = std::clamp(amount, 0.0f, 1.0f); }
    bool FillsFromEnd() const { return m_fillFromEnd; }
    void SetFillsFromEnd(bool fromEnd) { m_fillFromEnd = fromEnd; }
    bool FillsClockwise() const { return m_clockwise; }
    void SetFillsClockwise(bool clockwise) { m_clockwise = clockwise; }

    // Sizes the rectangle to the sprite's pixels and takes its slice border. False (and a
    // warning) when the catalogue does not know the sprite; nothing changes then.
    bool SetNativeSize(const IUiSpriteCatalogue& catalogue);

    void Emit(UiDrawList& list, const UiDrawContext& context) const override;

private:
    std::string m_sprite;
    UiImageMode m_mode = UiImageMode::Simple;
    UiPadding m_border;
    UiFillMethod m_fillMethod = UiFillMethod::Horizontal;
    float m_fillAmount = 1;
    bool m_fillFromEnd = false;
    bool m_clockwise = true;
};

}  // namespace tidora
