/*
 * Turns an image's settings into one draw command, fits its rectangle to the sprite's pixel size,
 * and makes its fields known to content files.
 */
#include "platform/ui/Image.h"

#include "platform/content/ComponentTypes.h"
#include "platform/log/Log.h"
#include "platform/types/TypeBuilder.h"
#include "platform/ui/UiRect.h"

namespace tidora {

bool Image::SetNativeSize(const IUiSpriteCatalogue& catalogue) {
    UiSpriteInfo info;
    if (m_sprite.empty() || !catalogue.Find(m_sprite, info)) {
        Log::WarningFormat("Image {0}: sprite '{1}' is not in the catalogue; size kept", Name(), m_sprite);
        return false;
    }
    m_border = info.border;
    if (UiRect* rect = GetComponent<UiRect>()) {
        // Native size means the rectangle itself: take off what stretched anchors span (as of
        // the last layout; pinned anchors span nothing).
        const bool pinned = rect->AnchorMin() == rect->AnchorMax();
        // The laid-out size is the anchor span plus the size delta, so the difference is the span.
        // With a width of 500 and a delta of -100 the span is 600, and a sprite 128 wide needs a
        // delta of -472.
        const Vector2 span = pinned ? Vector2{} : rect->Rect().Size() - rect->SizeDelta();
        rect->SetSizeDelta(info.size - span);
    }
    return true;
}

void Image::Emit(UiDrawList& list, const UiDrawContext& context) const {
    UiDrawCommand command;
    command.kind = UiDrawKind::ImageQuad;
    command.box = context.box;
    // The group alpha multiplies the image's own: 0.8 inside a group at 0.5 draws at 0.4.
    command.color = GetColor().WithAlpha(GetColor().a * context.alpha);
    command.canvasSortOrder = context.sortOrder;
    command.sprite = m_sprite;
    command.imageMode = m_mode;
    // The border is in sprite pixels, so it grows with the canvas: 20 at scale 1.5 covers 30
    // pixels.
    command.slices = {m_border.left * context.scale, m_border.right * context.scale,
                      m_border.top * context.scale, m_border.bottom * context.scale};
    command.fillMethod = m_fillMethod;
    // Outside Filled mode the stored amount is ignored, so an image switched from a half-full bar
    // to another mode draws whole.
    command.fillAmount = m_mode == UiImageMode::Filled ? m_fillAmount : 1.0f;
    command.fillFromEnd = m_fillFromEnd;
    command.fillClockwise = m_clockwise;
    list.commands.push_back(std::move(command));
}

void Image::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    // The slice border's own type is registered along with Image, so that its four sides have
    // field names.
    registry.Register<UiPadding>("Tidora.UI.UiPadding", "Tidora.UI")
        .Field("left", &UiPadding::left)
        .Field("right", &UiPadding::right)
        .Field("top", &UiPadding::top)
        .Field("bottom", &UiPadding::bottom);
    registry.Register<Image>("Tidora.UI.Image", "Tidora.UI")
        .Base<UiGraphic>()
        .Property("m_sprite", &Image::Sprite, &Image::SetSprite)
        .Property(
            "m_mode", [](const Image& i) { return i.Mode(); }, &Image::SetMode)
        .Property("m_sliceBorder", &Image::SliceBorder, &Image::SetSliceBorder)
        .Property(
            "m_fillMethod", [](const Image& i) { return i.FillMethod(); }, &Image::SetFillMethod)
        .Property("m_fillAmount", &Image::FillAmount, &Image::SetFillAmount)
        .Property("m_fillFromEnd", &Image::FillsFromEnd, &Image::SetFillsFromEnd)
        .Property("m_fillClockwise", &Image::FillsClockwise, &Image::SetFillsClockwise);
    components.Add<Image>(registry);
}

}  // namespace tidora
