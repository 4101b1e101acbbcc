/*
 * Builds scene objects from inline JSON templates and checks that UI rectangles, UI shapes and
 * animators take their fields from that text. The fixture registers the content types for each
 * test against one root folder, a helper parses and instantiates the JSON, and the test then reads
 * the components back. What went wrong while loading is judged by counting entries in the engine
 * fixture's log.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/animation/Animator.h"
#include "platform/content/ObjectTemplate.h"
#include "platform/content/UiContentTypes.h"
#include "platform/scene/SceneManager.h"
#include "platform/types/TypeRegistry.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiShape.h"
#include "support/TestEngine.h"

namespace tidora {
namespace {

class UiContentTypesTest : public test::EngineTest {
protected:
    // The body runs after the members below are built, so the registry and the component table
    // exist when the types are entered into them.
    UiContentTypesTest() { RegisterUiContentTypes(registry, components, ContentRoot()); }

    // Without the variable the root is a relative path, so the animator files are then looked up
    // from the working directory.
    static std::filesystem::path ContentRoot() {
        const char* env = std::getenv("TIDORA_ASSETS");
        return env ? env : "assets";
    }

    // A text that fails to parse gives null, so the tests assert on the result before they ask it
    // for components.
    SceneObject* Instantiate(std::string_view text) {
        auto tree = ObjectTemplate::Parse(text, "test.json");
        return tree ? tree->Instantiate(ContentTypes{registry, components}, scenes, nullptr, container)
                    : nullptr;
    }

    TypeRegistry registry;
    ComponentTypes components;
    DependencyContainer container;
};

TEST_F(UiContentTypesTest, ShapesAndRectanglesTakeTheirFieldsFromContent) {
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

TEST_F(UiContentTypesTest, AnimatorsNamedByContentShareOneControllerAndBadFilesAreLogged) {
    const char* animated = R"({"root": {"name": "Panel", "components": [
        {"type": "Tidora.Animation.Animator", "fields": {"m_source":
            {"controller": "ui/animation/UIPanelAnimator.json", "clips": "ui/animation/UIPanelClips.json"}}}]}})";
    SceneObject* first = Instantiate(animated);
    SceneObject* second = Instantiate(animated);
    ASSERT_TRUE(first && second);
    const Animator* a = first->GetComponent<Animator>();
    const Animator* b = second->GetComponent<Animator>();
    ASSERT_NE(a->Controller(), nullptr);
    // Addresses are compared, not contents: loading the files twice would give equal data in two
    // controllers.
    EXPECT_EQ(a->Controller(), b->Controller()) << "the files are read once";
    // Checked before the broken template, whose missing file adds an error to the same log.
    EXPECT_EQ(log.Count(LogSeverity::Error), 0u);

    SceneObject* broken = Instantiate(R"({"root": {"name": "Broken", "components": [
        {"type": "Tidora.Animation.Animator", "fields": {"m_source": {"controller": "ui/animation/Missing.json"}}}]}})");
    ASSERT_NE(broken, nullptr) << "the object is still made";
    EXPECT_EQ(broken->GetComponent<Animator>()->Controller(), nullptr);
    EXPECT_GE(log.Count(LogSeverity::Error, "Missing.json"), 1u);
}

}  // namespace
}  // namespace tidora
