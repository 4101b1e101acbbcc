/*
 * Checks that an Animator gets its controller through an asset key in an object template. The
 * fixture writes a small content folder holding a catalogue, a controller, the clips it refers to
 * and a plain text file, and builds an AssetSystem over it. Door() then turns a template with a
 * chosen key into a scene object. One test plays the resulting door and looks at sharing, the
 * other passes keys that cannot give a controller and counts the logged errors.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/animation/AnimationTypes.h"
#include "platform/animation/Animator.h"
#include "platform/container/DependencyContainer.h"
#include "platform/content/AssetSystem.h"
#include "platform/content/ObjectTemplate.h"
#include "platform/scene/SceneManager.h"
#include "support/TempPath.h"
#include "support/TestEngine.h"

namespace tidora {
namespace {

constexpr const char* CONTROLLER = "0000000000000000000000000000c001";
constexpr const char* CLIPS = "0000000000000000000000000000c002";
constexpr const char* TEXT = "0000000000000000000000000000c003";

// A door that swings open on a trigger, as a controller asset whose clips are another asset.
class AnimatorContentTest : public test::EngineTest {
protected:
    // The files have to be on disk before AssetCatalog::Load gets the folder, so the asset system
    // is made last, after the animation types are registered.
    AnimatorContentTest() {
        RegisterAnimationTypes(registry, components);
        Write("catalog.json", std::string(R"({"assets": [
            {"key": ")") + CONTROLLER +
                                  R"(", "location": "Door.json", "kind": "AnimatorController"},
            {"key": ")" + CLIPS + R"(", "location": "DoorClips.json", "kind": "AnimationClips"},
            {"key": ")" + TEXT + R"(", "location": "Note.txt", "kind": "Text"}]})");
        Write("Door.json", std::string(R"({"clips": [{"$asset": ")") + CLIPS + R"("}],
            "parameters": [{"name": "open", "kind": "trigger"}],
            "layers": [{"name": "Base", "defaultState": "closed", "states": [
                {"name": "closed", "clip": "door_closed", "loop": true},
                {"name": "open", "clip": "door_open"}],
              "transitions": [{"from": "closed", "to": "open", "trigger": "open"}]}]})");
        Write("DoorClips.json", R"({"clips": [
            {"name": "door_closed", "length": 0.1, "curves": [{"path": "", "property": "localEulerAngles.y",
                "keys": [{"time": 0, "value": 0}]}]},
            {"name": "door_open", "length": 0.5, "curves": [{"path": "", "property": "localEulerAngles.y",
                "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": -100}]}]}]})");
        Write("Note.txt", "not a controller");
        assets =
            std::make_unique<AssetSystem>(AssetCatalog::Load(root), ContentTypes{registry, components}, loop);
    }
    ~AnimatorContentTest() override { std::filesystem::remove_all(root); }

    // The stream is a temporary, so the file is flushed and closed when the statement ends and can
    // be read by the next one.
    void Write(const std::string& file, const std::string& text) { std::ofstream(root / file) << text; }

    // Each call parses the template afresh with the given key. Returns null when the template does
    // not parse.
    SceneObject* Door(const std::string& controllerKey) {
        const auto tree = ObjectTemplate::Parse(R"({"root": {"name": "Door", "components": [
            {"type": "Tidora.Animation.Animator", "fields": {"m_controller": {"$asset": ")" +
                                                    controllerKey + R"("}}}]}})",
                                                "Door.json");
        return tree ? tree->Instantiate(assets->Content(), scenes, nullptr, container) : nullptr;
    }

    // Member initialisers run before the constructor body, so the folder exists by the first
    // Write.
    std::filesystem::path root = test::MakeTempFolder("tidora-animator-content");
    TypeRegistry registry;
    ComponentTypes components;
    DependencyContainer container;
    // A pointer, because it can only be built once the constructor body has written the files.
    std::unique_ptr<AssetSystem> assets;
};

TEST_F(AnimatorContentTest, AnimatorsShareTheControllerTheirAssetKeyNamesAndPlayItsClips) {
    SceneObject* first = Door(CONTROLLER);
    SceneObject* second = Door(CONTROLLER);
    ASSERT_TRUE(first && second);
    Animator* animator = first->GetComponent<Animator>();
    ASSERT_NE(animator->Controller(), nullptr);
    EXPECT_EQ(animator->Controller(), second->GetComponent<Animator>()->Controller()) << "read once, shared";
    EXPECT_EQ(log.Count(LogSeverity::Error), 0u);

    animator->SetTrigger("open");
    Frames(40);
    EXPECT_EQ(animator->CurrentStateName(), "open");
    // The last key is -100 degrees, which reads back as 360 - 100 = 260.
    EXPECT_NEAR(first->GetTransform().LocalEulerAngles().y, 260, 0.5f)
        << "the clip from the clips asset played";
    EXPECT_NEAR(second->GetTransform().LocalEulerAngles().y, 0, 1e-3f) << "each animator plays on its own";
}

TEST_F(AnimatorContentTest, UnknownKeysAndAssetsOfAnotherKindAreContentErrors) {
    struct Case {
        const char* key;
        const char* logged;
    };
    for (const Case& c : {Case{"0000000000000000000000000000ffff", "is not in the catalogue"},
                          Case{TEXT, "is of kind Text, not AnimatorController"}}) {
        SceneObject* door = Door(c.key);
        ASSERT_NE(door, nullptr) << "the object is still made";
        EXPECT_EQ(door->GetComponent<Animator>()->Controller(), nullptr);
        // The two cases look for different texts, so the error of the first pass does not add to
        // the count of the second.
        EXPECT_EQ(log.Count(LogSeverity::Error, c.logged), 1u) << c.key;
    }
}

}  // namespace
}  // namespace tidora
