/*
 * Gives the start scene's bare objects their rectangles, shapes, colours and small animations.
 * DressStartScene puts a camera and a canvas on the object it gets, then looks for the splash and
 * the loading screen by child name and dresses what it finds. Two private components keep working
 * afterwards: one follows the slider to size the bar's fill, the other replays a scale animation
 * each time its object is enabled. StyleText is shared by the title, the game name and the percent
 * label.
 */
#include "app/StartSceneLook.h"

#include "platform/camera/Camera.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiPalette.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiShape.h"

namespace tidora {

namespace {

using namespace ui_palette;

// The empty part of the loading bar.
const Color TRACK = Color::FromBytes(0xEA, 0xD7, 0xC4);

// The loading bar: its centre at this share of the screen height from the bottom, so that it
// sits in the lower third, inside thumb reach and clear of the icon.
constexpr float BAR_HEIGHT_SHARE = 0.3f;
constexpr Vector2 BAR_SIZE{720, 48};

// Keeps the bar's fill as wide as the slider's value.
class SliderFillView : public Component {
public:
    // Subscribing reports later changes, so the current value is shown once by hand; otherwise the
    // fill would keep its initial anchors until the slider first moved.
    void Bind(Slider& slider, UiRect& fill, UiShape& shape) {
        m_fill = fill;
        m_shape = shape;
        m_subscription = slider.EventValueChanged.Subscribe([this](float value) { Show(value); });
        Show(slider.Value());
    }

private:
    // The value becomes the fill's right anchor, a share of the bar's width: 0.25 on the 720 wide
    // bar gives a fill of 180. That needs values from 0 to 1 and a zero size delta on the fill.
    // Both references are checked on every call, since the fill's parts can be gone while the
    // slider still reports.
    void Show(float value) {
        if (UiRect* fill = m_fill.Get()) {
            fill->SetAnchors({0, 0}, {value, 1});
        }
        if (UiShape* shape = m_shape.Get()) {
            // At zero the shape is switched off, so an empty bar shows its track alone.
            shape->SetEnabled(value > 0);
        }
    }

    ObjectRef<UiRect> m_fill;
    ObjectRef<UiShape> m_shape;
    // The callback captures this component, so the subscription is held here and must not outlive
    // it.
    Disposable m_subscription;
};

// Whatever appears scales up with a slight overshoot.
class PopIn : public Component {
protected:
    void OnEnable() override {
        // Starting from zero on every enable makes the animation replay each time the screen is
        // shown, not just the first time.
        GetTransform().SetLocalScale(Vector3::Zero());
        m_tween = tweens::ScaleTo(GetTransform(), 1.0f, 0.25f).SetEase(Ease::OutBack);
    }
    void OnDisable() override {
        // The tween is stopped before the scale is set, or it could still write over it. An object
        // disabled halfway is left at full size.
        m_tween.Kill();
        GetTransform().SetLocalScale(Vector3::One());
    }

private:
    Tween m_tween;
};

UiShape& AddBackground(SceneObject& object) {
    object.AddComponent<UiRect>().Stretch();
    auto& shape = object.AddComponent<UiShape>(UiShape::Kind::RoundedRect, BACKGROUND_TOP);
    shape.SetGradient(BACKGROUND_BOTTOM);
    // The background fills its whole parent, so it is kept from taking touches.
    shape.SetTouchTarget(false);
    return shape;
}

}  // namespace

Text& StyleText(SceneObject& object, Vector2 anchor, Vector2 size, Vector2 offset, float fontSize) {
    UiRect* rect = object.GetComponent<UiRect>();
    // Existing components are reused: the game name and the percent label arrive with a text
    // already, while the splash title arrives with neither part.
    if (!rect) {
        rect = &object.AddComponent<UiRect>();
    }
    rect->Pin(anchor, size, offset);
    Text* text = object.GetComponent<Text>();
    if (!text) {
        text = &object.AddComponent<Text>();
    }
    text->SetFontSize(fontSize);
    text->SetFontWeight(UiFontWeight::Bold);
    text->SetColor(TEXT_DARK);
    text->SetWraps(false);
    return *text;
}

void DressStartScene(SceneObject& loaderCamera) {
    auto& camera = loaderCamera.AddComponent<Camera>();
    camera.SetClearFlags(CameraClearFlags::SolidColor);
    camera.SetBackgroundColor(BACKGROUND_TOP);
    camera.SetDepth(100);  // over the game camera while both exist
    auto& canvas = loaderCamera.AddComponent<Canvas>();
    canvas.SetSortOrder(1000);

    if (SceneObject* splash = loaderCamera.FindChild("Splash")) {
        AddBackground(*splash);
        if (SceneObject* logo = splash->FindChild("PublisherLogo")) {
            logo->AddComponent<UiRect>().Pin({0.5f, 0.55f}, {360, 360});
            auto& circle = logo->AddComponent<UiShape>(UiShape::Kind::Circle, PRIMARY);
            circle.SetShadow(PANEL_SHADOW, {0, -12}, 24);
            logo->AddComponent<PopIn>();
            // The title is created inside the logo's branch, so a splash without a logo gets no
            // title either.
            SceneObject& title = splash->CreateChild("Title");
            StyleText(title, {0.5f, 0.4f}, {900, 140}, {}, 96).SetText("Tidora");
        }
    }
    SceneObject* screen = loaderCamera.FindChild("LoadingScreen");
    if (!screen) {
        return;
    }
    AddBackground(*screen);
    if (SceneObject* icon = screen->FindChild("GameIcon")) {
        icon->AddComponent<UiRect>().Pin({0.5f, 0.62f}, {320, 320});
        icon->AddComponent<PopIn>();
        if (Image* image = icon->GetComponent<Image>()) {
            image->SetColor(PRIMARY);
        }
    }
    if (SceneObject* name = screen->FindChild("GameName")) {
        StyleText(*name, {0.5f, 0.47f}, {900, 140}, {}, 96);
    }
    if (SceneObject* logo = screen->FindChild("VantrelLogo")) {
        logo->AddComponent<UiRect>().Pin({0.5f, 0.08f}, {220, 64});
        logo->AddComponent<UiShape>(UiShape::Kind::RoundedRect, SECONDARY).SetRadius(UiShape::PILL);
    }
    if (SceneObject* barObject = screen->FindChild("ProgressBar")) {
        barObject->AddComponent<UiRect>().Pin({0.5f, BAR_HEIGHT_SHARE}, BAR_SIZE);
        barObject->AddComponent<UiShape>(UiShape::Kind::RoundedRect, TRACK).SetRadius(UiShape::PILL);
        SceneObject& fillObject = barObject->CreateChild("Fill");
        auto& fill = fillObject.AddComponent<UiRect>();
        fill.SetPivot({0, 0.5f});
        // With no size of its own the fill takes its extent from the anchors alone, which is what
        // SliderFillView relies on.
        fill.SetSizeDelta({0, 0});
        auto& fillShape = fillObject.AddComponent<UiShape>(UiShape::Kind::RoundedRect, PRIMARY);
        fillShape.SetRadius(UiShape::PILL);
        if (Slider* slider = barObject->GetComponent<Slider>()) {
            barObject->AddComponent<SliderFillView>().Bind(*slider, fill, fillShape);
        }
    }
    if (SceneObject* percent = screen->FindChild("Percent")) {
        // The label shares the bar's anchor and is lifted by 90, clear of the bar's upper edge 24
        // above its centre. Digits of equal width keep the text from shifting as the number
        // changes.
        StyleText(*percent, {0.5f, BAR_HEIGHT_SHARE}, {400, 80}, {0, 90}, 48).SetTabularDigits(true);
    }
}

}  // namespace tidora
