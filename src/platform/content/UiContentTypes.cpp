/*
 * Describes the UI components and the animator to the type registry as named properties bound to
 * getters and setters, and adds each described type to the component types. Where one setter call
 * covers several values, the property passes the component's current values for the others, so
 * setting one leaves the rest as they were. Animator controllers are read when an animator's
 * source property is set, through a cache that this property's setter keeps alive.
 */
#include "platform/content/UiContentTypes.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/animation/AnimationClipLibrary.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerReader.h"
#include "platform/content/ComponentTypes.h"
#include "platform/log/Log.h"
#include "platform/types/TypeBuilder.h"
#include "platform/types/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiGraphic.h"  // before Button.h: a control holds a graphic reference
#include "platform/ui/UiRect.h"
#include "platform/ui/UiShape.h"

namespace tidora {

namespace {

constexpr const char* ASSEMBLY = "Tidora.UI";

// The colour and touch flag every graphic has.
template <typename T>
TypeBuilder<T>& GraphicFields(TypeBuilder<T>& builder) {
    // Returns the builder so that the caller can chain its own properties behind these two. T has
    // to derive from UiGraphic, whose member functions these are.
    return builder.Property("m_color", &UiGraphic::GetColor, &UiGraphic::SetColor)
        .Property("m_touchTarget", &UiGraphic::IsTouchTarget, &UiGraphic::SetTouchTarget);
}

// Where an animator's state machine comes from: a controller file and the clips it plays.
struct AnimatorSource {
    // Taken as written for the cache key, so two spellings of one path count as two files.
    std::string controller;
    // May be empty; the controller is then read with an empty clip library.
    std::string clips;
};

// Controllers read from content, one per pair of files.
class AnimatorFiles {
public:
    explicit AnimatorFiles(std::filesystem::path root) : m_root(std::move(root)) {}

    std::shared_ptr<const AnimatorController> Load(const AnimatorSource& source) {
        // The clips file belongs in the key because the controller is read against its clips: one
        // controller file named with two different clips files gives two controllers.
        const auto key = std::make_pair(source.controller, source.clips);
        if (auto found = m_controllers.find(key); found != m_controllers.end()) {
            return found->second;
        }
        AnimationClipLibrary clips;
        if (!source.clips.empty()) {
            clips.LoadFromFile((m_root / source.clips).string());
        }
        std::shared_ptr<const AnimatorController> controller =
            AnimatorControllerReader::FromFile((m_root / source.controller).string(), &clips);
        if (!controller) {
            Log::ErrorFormat("Animator controller '{0}' could not be read", source.controller);
        }
        // A failed read is stored as null too, so the error is logged once per pair and the files
        // are not tried again, even if they turn up later.
        m_controllers[key] = controller;
        return controller;
    }

private:
    std::filesystem::path m_root;
    // Nothing is removed from here, so a controller stays loaded as long as this cache lives,
    // whether or not an animator still plays it.
    std::map<std::pair<std::string, std::string>, std::shared_ptr<const AnimatorController>> m_controllers;
};

}  // namespace

// The type and property names are what content files spell out, so changing one breaks the files
// that use it.
void RegisterUiContentTypes(TypeRegistry& registry, ComponentTypes& components,
                            const std::filesystem::path& contentRoot) {
    registry.Register<UiRect>("Tidora.UI.UiRect", ASSEMBLY)
        .Property("m_anchorMin", &UiRect::AnchorMin, &UiRect::SetAnchorMin)
        .Property("m_anchorMax", &UiRect::AnchorMax, &UiRect::SetAnchorMax)
        .Property("m_pivot", &UiRect::Pivot, &UiRect::SetPivot)
        .Property("m_anchoredPosition", &UiRect::AnchoredPosition, &UiRect::SetAnchoredPosition)
        .Property("m_sizeDelta", &UiRect::SizeDelta, &UiRect::SetSizeDelta);
    components.Add<UiRect>(registry);

    registry.Register<Canvas>("Tidora.UI.Canvas", ASSEMBLY)
        .Property("m_sortOrder", &Canvas::SortOrder, &Canvas::SetSortOrder)
        .Property(
            "m_matchWidthOrHeight", [](const Canvas& canvas) { return canvas.Scaler().matchWidthOrHeight; },
            [](Canvas& canvas, float match) {
                // The scaler is read, changed and put back whole, so its other settings survive.
                // The match is held to 0..1: a file's 1.4 becomes 1 and -0.2 becomes 0.
                CanvasScaler scaler = canvas.Scaler();
                scaler.matchWidthOrHeight = std::clamp(match, 0.0f, 1.0f);
                canvas.SetScaler(scaler);
            });
    components.Add<Canvas>(registry);

    registry.Register<CanvasGroup>("Tidora.UI.CanvasGroup", ASSEMBLY)
        .Property("m_alpha", &CanvasGroup::Alpha, &CanvasGroup::SetAlpha)
        .Property("m_interactable", &CanvasGroup::IsInteractable, &CanvasGroup::SetInteractable)
        .Property("m_blocksTouches", &CanvasGroup::BlocksTouches, &CanvasGroup::SetBlocksTouches);
    components.Add<CanvasGroup>(registry);

    // Kept in a variable because GraphicFields takes the builder by non-const reference.
    auto shape = registry.Register<UiShape>("Tidora.UI.UiShape", ASSEMBLY);
    // While no gradient is set, m_gradientTo reads as the shape's own colour. Writing it keeps the
    // gradient's direction, and writing a border width of 2 keeps the border's colour.
    GraphicFields(shape)
        .Property(
            "m_kind", [](const UiShape& s) { return static_cast<int>(s.ShapeKind()); },
            [](UiShape& s, int kind) {
                // Only 1 selects a circle; any other number, such as 0 or 7, gives a rounded
                // rectangle.
                s.SetShapeKind(kind == 1 ? UiShape::Kind::Circle : UiShape::Kind::RoundedRect);
            })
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
            // The new softness goes in with the colour and offset the shape already has.
            s.SetShadow(s.ShadowColor(), s.ShadowOffset(), softness);
        });
    components.Add<UiShape>(registry);

    auto image = registry.Register<Image>("Tidora.UI.Image", ASSEMBLY);
    GraphicFields(image).Property("m_sprite", &Image::Sprite, &Image::SetSprite);
    components.Add<Image>(registry);

    // Lists m_color and m_touchTarget itself, bound to Text's own accessors, instead of going
    // through GraphicFields.
    registry.Register<Text>("Tidora.UI.Text", ASSEMBLY)
        .Property("m_text", &Text::GetText, &Text::SetText)
        .Property("m_color", &Text::GetColor, &Text::SetColor)
        .Property("m_touchTarget", &Text::IsTouchTarget, &Text::SetTouchTarget)
        .Property("m_fontSize", &Text::FontSize, &Text::SetFontSize)
        .Property(
            "m_fontWeight", [](const Text& t) { return static_cast<int>(t.FontWeight()); },
            [](Text& t, int weight) {
                // Numbers outside 0..2 fall to the nearest end: 5 is bold and -1 is regular.
                t.SetFontWeight(weight >= 2   ? UiFontWeight::Bold
                                : weight == 1 ? UiFontWeight::Medium
                                              : UiFontWeight::Regular);
            })
        .Property("m_wrap", &Text::Wraps, &Text::SetWraps)
        .Property("m_richText", &Text::IsRichText, &Text::SetRichText);
    components.Add<Text>(registry);

    // Described ahead of the animator, whose m_source property has this type as its value.
    registry.Register<AnimatorSource>("Tidora.Animation.AnimatorSource", "Tidora.Animation")
        .Field("controller", &AnimatorSource::controller)
        .Field("clips", &AnimatorSource::clips);
    // One cache per call of this function. The setter below captures the shared pointer, so the
    // cache outlives this call and serves every animator set through that property.
    auto files = std::make_shared<AnimatorFiles>(contentRoot);
    registry.Register<Animator>("Tidora.Animation.Animator", "Tidora.Animation")
        .Property(
            "m_source", [](const Animator&) { return AnimatorSource{}; },
            [files](Animator& animator, AnimatorSource source) {
                // When the source cannot be read, the animator keeps the controller it had.
                if (auto controller = files->Load(source)) {
                    animator.SetController(std::move(controller));
                }
            });
    // m_source always reads back empty, so a copied animator cannot get its controller from that
    // field; ContinueFrom takes it over from the original.
    components.Add<Animator>(registry).ContinuesFrom(&Animator::ContinueFrom);

    // The accessors belong to UiControl, so Button has to stay derived from it.
    registry.Register<Button>("Tidora.UI.Button", ASSEMBLY)
        .Property("m_interactable", &UiControl::IsInteractable, &UiControl::SetInteractable);
    components.Add<Button>(registry);
}

}  // namespace tidora
