/*
 * Builds UI objects from JSON templates and checks that the components end up with the authored
 * values. The fixture registers the UI types, then Instantiate parses a template and creates its
 * objects in the scene manager of the base fixture. The first two tests read fields back through
 * the component getters and require an error-free log, which would catch an unknown field that is
 * merely reported. The last one joins such an image to a sprite catalogue parsed from JSON, which
 * supplies native size and slice border.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/content/AssetCatalog.h"
#include "platform/content/ObjectTemplate.h"
#include "platform/scene/SceneManager.h"
#include "platform/types/TypeRegistry.h"
#include "platform/ui/CatalogueSprites.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiLinearLayout.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiShape.h"
#include "platform/ui/UiTypes.h"
#include "support/TestEngine.h"

namespace tidora {
namespace {

class UiContentTest : public test::EngineTest {
protected:
    // The type names in the templates are resolved through these two tables, so they have to be
    // filled before the first Instantiate.
    UiContentTest() { RegisterUiTypes(registry, components); }

    SceneObject* Instantiate(std::string_view text) {
        auto tree = ObjectTemplate::Parse(text, "test.json");
        // A text that fails to parse gives null instead of a crash, so callers assert on the
        // result before they read components from it.
        return tree ? tree->Instantiate(ContentTypes{registry, components}, scenes, nullptr, container)
                    : nullptr;
    }

    TypeRegistry registry;
    ComponentTypes components;
    DependencyContainer container;
};

TEST_F(UiContentTest, ShapesAndRectanglesTakeTheirFieldsFromContent) {
    // The fields carry their serialized m_ names, and vectors and colours are objects with one
    // entry for each part. Fields left out of the text are not checked here.
    SceneObject* card = Instantiate(R"({"root": {"name": "Card", "components": [
        {"type": "Tidora.UI.UiRect", "fields": {"m_sizeDelta": {"x": 480, "y": 320}, "m_pivot": {"x": 0.5, "y": 0}}},
        {"type": "Tidora.UI.UiShape", "fields": {"m_radius": 28, "m_borderWidth": 6,
            "m_borderColor": {"r": 1, "g": 0, "b": 0, "a": 1}, "m_shadowOffset": {"x": 0, "y": -12}}}]}})");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->GetComponent<UiRect>()->SizeDelta().x, 480);
    EXPECT_EQ(card->GetComponent<UiRect>()->Pivot().y, 0);
    const UiShape* shape = card->GetComponent<UiShape>();
    EXPECT_EQ(shape->Radius(), 28);
    EXPECT_EQ(shape->BorderWidth(), 6);
    EXPECT_EQ(shape->BorderColor().r, 1);
    EXPECT_EQ(shape->ShadowOffset().y, -12) << "setting one part of the shadow keeps the others";
    EXPECT_EQ(log.Count(LogSeverity::Error), 0u);
}

TEST_F(UiContentTest, ControlsAndLayoutGroupsTakeTheirFieldsFromContent) {
    // The upper bound comes before the lower one on purpose, and the value 7.5 comes last.
    // References are paths that start with the root's own name, and both point at objects
    // described further down in the text, so they can be resolved only once the whole tree exists.
    SceneObject* bar = Instantiate(R"({"root": {"name": "Bar", "components": [
        {"type": "Tidora.UI.Slider", "fields": {"m_maxValue": 10, "m_minValue": 5, "m_value": 7.5,
            "m_fillImage": {"$ref": "Bar/Fill"}}},
        {"type": "Tidora.UI.UiLinearLayout", "fields": {"m_direction": 0, "m_spacing": 12,
            "m_padding": {"left": 8, "right": 8}, "m_childAlignment": 4}}],
      "children": [{"name": "Fill", "components": [{"type": "Tidora.UI.Image", "fields": {"m_mode": 2}}]},
                   {"name": "Switch", "components": [{"type": "Tidora.UI.Toggle", "fields": {
                       "m_isOn": true, "m_checkMark": {"$ref": "Bar/Switch/Mark"}}}],
                    "children": [{"name": "Mark", "active": false}]}]}})");
    ASSERT_NE(bar, nullptr);
    const Slider* slider = bar->GetComponent<Slider>();
    EXPECT_EQ(slider->MinValue(), 5) << "bounds are taken whatever their order in the file";
    EXPECT_EQ(slider->MaxValue(), 10);
    EXPECT_EQ(slider->Value(), 7.5f);
    // The fill is the value's place in the range, not a share of the maximum: (7.5 - 5) / (10 - 5)
    // = 0.5. The content gives the image no fill amount, so the number must come from the slider.
    EXPECT_FLOAT_EQ(bar->FindChild("Fill")->GetComponent<Image>()->FillAmount(), 0.5f)
        << "the fill shows the value";
    const UiLinearLayout* layout = bar->GetComponent<UiLinearLayout>();
    // Enum fields are plain integers in content: direction 0 reads back as Horizontal here, and
    // alignment 4 below as Center. Reordering either enum would change the meaning of authored
    // files.
    EXPECT_EQ(layout->GetDirection(), UiLinearLayout::Direction::Horizontal);
    EXPECT_EQ(layout->Spacing(), 12);
    EXPECT_EQ(layout->Padding().left, 8);
    EXPECT_EQ(layout->ChildAlignment(), UiAlignment::Center);
    SceneObject* toggle = bar->FindChild("Switch");
    EXPECT_TRUE(toggle->GetComponent<Toggle>()->IsOn());
    // Mark is authored inactive while the toggle is authored on, so the toggle has to apply its
    // state to the mark after loading.
    EXPECT_TRUE(toggle->FindChild("Mark")->IsActiveSelf()) << "the mark shows the authored value";
    EXPECT_EQ(log.Count(LogSeverity::Error), 0u);
}

TEST_F(UiContentTest, ImagesTakeTheNativeSizeTheirSpriteEntryGives) {
    // The size and border come from the metadata of an entry; the test writes no image files.
    // Unsized has no metadata at all, to cover an entry that exists but cannot give a size.
    const AssetCatalog catalog(Json::parse(R"({"assets": [
        {"key": "000000000000000000000000000005a1", "name": "Coin", "location": "sprites/Coin.png",
         "kind": "Sprite", "metadata": {"width": 128, "height": 96, "border": {"left": 12, "top": 8}}},
        {"key": "000000000000000000000000000005a2", "name": "Unsized", "location": "sprites/Unsized.png",
         "kind": "Sprite"}]})"),
                               std::filesystem::temp_directory_path(), "catalog.json");
    const CatalogueSprites sprites(catalog);
    // The rectangle is listed beside the image because SetNativeSize writes its result to the size
    // of that UiRect. The sprite field holds the catalogue key here, and the later steps use names
    // instead.
    SceneObject* icon = Instantiate(R"({"root": {"name": "Icon", "components": [{"type": "Tidora.UI.UiRect"},
        {"type": "Tidora.UI.Image", "fields": {"m_sprite": "000000000000000000000000000005a1"}}]}})");
    ASSERT_NE(icon, nullptr);
    Image* image = icon->GetComponent<Image>();
    ASSERT_TRUE(image->SetNativeSize(sprites)) << "found by key";
    EXPECT_EQ(icon->GetComponent<UiRect>()->SizeDelta(), (Vector2{128, 96}));
    // The same call also brings over the slice border. The entry names just its left and top
    // sides, and those two are checked.
    EXPECT_EQ(image->SliceBorder().left, 12);
    EXPECT_EQ(image->SliceBorder().top, 8);

    image->SetSprite("Unsized");
    EXPECT_FALSE(image->SetNativeSize(sprites)) << "an entry without a size gives none";
    image->SetSprite("Coin");
    EXPECT_TRUE(image->SetNativeSize(sprites)) << "found by name";
    EXPECT_EQ(icon->GetComponent<UiRect>()->SizeDelta(), (Vector2{128, 96}));
}

}  // namespace
}  // namespace tidora
