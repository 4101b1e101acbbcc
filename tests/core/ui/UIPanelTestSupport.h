/*
 * Shared ground for the panel tests: panel types to show, and a fixture that runs the UI manager
 * over real template files. The constructor registers the types, writes a catalogue and its
 * templates into a temporary folder, loads them into an asset system, binds everything in a
 * container and resolves the manager from it. Tests then show panels by key or type, step the loop
 * with FramesUntil and inspect the objects under the manager's layers. The folder is deleted with
 * the fixture.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/assets/AssetsProvider.h"
#include "core/ui/CoreUiTypes.h"
#include "core/ui/UIInstaller.h"
#include "core/ui/UIManager.h"
#include "core/ui/UIPanel.h"
#include "core/ui/UIPanelAnimator.h"
#include "platform/animation/AnimationClipLibrary.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerReader.h"
#include "platform/container/SignalBus.h"
#include "platform/content/AssetCatalog.h"
#include "platform/content/AssetSystem.h"
#include "platform/content/ComponentTypes.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/TweenManager.h"
#include "platform/types/TypeBuilder.h"
#include "support/ShippedAnimation.h"
#include "support/TempPath.h"
#include "support/TestEngine.h"

namespace tidora::ui_test {

struct TextData : UIPanelData {
    explicit TextData(std::string value) : text(std::move(value)) {}
    std::string text;
};
struct OtherData : UIPanelData {};

// A plain panel with typed data that counts its ticks.
class TestPanel : public UiPanel<TextData> {
public:
    // Used both to register the type and to list it in the panel table, so the two names cannot
    // drift apart.
    static constexpr const char* TYPE_NAME = "Tests.UI.TestPanel";
    int ticks = 0;
    void Tick() override { ++ticks; }
};

// A panel the type registry does not know, for the lookup errors.
class NamelessPanel : public UIPanel {};
// A registered panel the panel table does not list.
class UnlistedPanel : public UIPanel {};

using test::PanelController;

// A panel with `parts` animated children, each on the shipped panel state machine.
class AnimatedPanel : public UIPanel {
public:
    // Static because the panel is instantiated from a template and a test has no instance to
    // configure beforehand. The values stay set for later tests in the same process.
    static inline int parts = 1;
    static inline float delay = 0;

protected:
    void OnCreated() override {
        for (int i = 0; i < parts; ++i) {
            SceneObject& child = Object().CreateChild("Part" + std::to_string(i));
            Animator& animator = child.AddComponent<Animator>();
            animator.SetController(PanelController());
            UIPanelAnimator& part = child.AddComponent<UIPanelAnimator>();
            part.SetAnimator(&animator);
            // Each part gets the same delay, so all of them start together.
            part.ShowConfig().m_delay = delay;
            AddAnimator(part);
        }
        // The base runs last so that it finds the complete list of parts.
        UIPanel::OnCreated();
    }
};

// Catalogue keys, each mapped to one template file by WriteCatalogue.
inline constexpr const char* PANEL_KEY = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa01";
inline constexpr const char* OTHER_KEY = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa02";
inline constexpr const char* LAYER3_KEY = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa03";
inline constexpr const char* ANIMATED_KEY = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa04";
inline constexpr const char* LOADING_KEY = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa05";
// Listed in the catalogue with the location Absent.json, which is never written: the key is found
// but its file is not.
inline constexpr const char* MISSING_KEY = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa06";
// Its template exists, but the root has no components and so no panel.
inline constexpr const char* NO_PANEL_KEY = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa07";

// The UI framework as the application wires it: a real asset system over a small catalogue of
// panel templates, the UI installer, and a manager built in code.
class UiFixture : public test::EngineTest {
protected:
    UiFixture() {
        RegisterCoreUiTypes(*registry, *components);
        // Known to the type registry only. It is neither added to the component types nor given a
        // key in the panel table.
        registry->Register<UnlistedPanel>("Tests.UI.UnlistedPanel", "Tests").Base<UIPanel>();
        // The m_layerOrder property is what lets a template's field reach SetLayerOrder, as
        // Top.json does with 3.
        registry->Register<TestPanel>(TestPanel::TYPE_NAME, "Tests")
            .Base<UIPanel>()
            .Property("m_layerOrder", &UIPanel::LayerOrder, &UIPanel::SetLayerOrder);
        components->Add<TestPanel>(*registry);
        registry->Register<AnimatedPanel>("Tests.UI.AnimatedPanel", "Tests").Base<UIPanel>();
        components->Add<AnimatedPanel>(*registry);
        // The files must be on disk before AssetCatalog::Load reads the folder in the next
        // statement.
        WriteCatalogue();
        assets = std::make_shared<AssetSystem>(AssetCatalog::Load(root), ContentTypes{*registry, *components},
                                               loop);
        container.Bind<SignalBus>().AsSingle();
        engine.Install(container);
        // Bound as existing instances, so whatever the container hands out shares the registries
        // that the asset system was built with.
        container.Bind<TypeRegistry>().FromInstance(registry);
        container.Bind<ComponentTypes>().FromInstance(components);
        container.Bind<AssetSystem>().FromInstance(assets);
        container.Bind<AssetsProvider>().AsSingle();
        UIInstaller::InCode()->InstallBindings(container);
        // The bindings are complete by this point; the manager and the bus are resolved only after
        // the build.
        container.Build();
        manager = container.Resolve<UIManager>();
        bus = container.Resolve<SignalBus>();
        // Only TestPanel can be found by type. The other templates are reached through their keys.
        manager->AddPanelGuids({{TestPanel::TYPE_NAME, PANEL_KEY}});
    }
    ~UiFixture() override { std::filesystem::remove_all(root); }

    // Runs frames until `condition` holds; the number of frames it took, or -1.
    int FramesUntil(const std::function<bool()>& condition, int max = 600) {
        // A frame runs before each check, so a condition that already holds gives 1 and never 0.
        // That is why callers can test for success with a result above 0.
        for (int frame = 1; frame <= max; ++frame) {
            loop.RunFrame();
            if (condition()) {
                return frame;
            }
        }
        return -1;
    }
    // Looks at the layers and their direct children only. An object inside a panel, such as the
    // Spinner of Loading.json, is not counted.
    size_t ObjectsNamed(const std::string& name) const {
        size_t count = 0;
        for (SceneObject* object : manager->LayersRoot()->Children()) {
            count += object->Name() == name ? 1 : 0;
            for (SceneObject* child : object->Children()) {
                count += child->Name() == name ? 1 : 0;
            }
        }
        return count;
    }

    std::filesystem::path root = test::MakeTempFolder("tidora-ui-test");
    std::shared_ptr<TypeRegistry> registry = std::make_shared<TypeRegistry>();
    std::shared_ptr<ComponentTypes> components = std::make_shared<ComponentTypes>();
    // Empty until the constructor body has written the catalogue, unlike the folder and
    // registries, which are initialised before that body runs.
    std::shared_ptr<AssetSystem> assets;
    // Outlives the scenes, as the application container does: the manager's tear-down uses it.
    DependencyContainer container;
    std::shared_ptr<UIManager> manager;
    std::shared_ptr<SignalBus> bus;

private:
    void WriteCatalogue() {
        std::filesystem::create_directories(root / "panels");
        // Builds one catalogue record: the file name "Test.json" becomes the location
        // "panels/Test.json".
        auto entry = [](const char* key, const char* file) {
            return std::string(R"({"key": ")") + key + R"(", "location": "panels/)" + file +
                   R"(", "kind": "ObjectTemplate"})";
        };
        // Each stream here is a temporary that closes at the end of its statement, so the contents
        // are flushed before anything loads them.
        std::ofstream(root / "catalog.json")
            << R"({"assets": [)" << entry(PANEL_KEY, "Test.json") << "," << entry(OTHER_KEY, "Other.json")
            << "," << entry(LAYER3_KEY, "Top.json") << "," << entry(ANIMATED_KEY, "Animated.json") << ","
            << entry(LOADING_KEY, "Loading.json") << "," << entry(MISSING_KEY, "Absent.json") << ","
            << entry(NO_PANEL_KEY, "Empty.json") << "]}";
        std::ofstream(root / "panels/Test.json")
            << R"({"root": {"name": "TestPanel", "components": [{"type": "Tests.UI.TestPanel"}]}})";
        // Same component type as Test.json under a different root name, so ObjectsNamed can tell
        // the two apart.
        std::ofstream(root / "panels/Other.json")
            << R"({"root": {"name": "OtherPanel", "components": [{"type": "Tests.UI.TestPanel"}]}})";
        std::ofstream(root / "panels/Top.json")
            << R"({"root": {"name": "TopPanel", "components": [{"type": "Tests.UI.TestPanel", "fields": {"m_layerOrder": 3}}]}})";
        std::ofstream(root / "panels/Animated.json")
            << R"({"root": {"name": "AnimatedPanel", "components": [{"type": "Tests.UI.AnimatedPanel"}]}})";
        std::ofstream(root / "panels/Loading.json") << R"({"root": {"name": "Loading", "components": [
            {"type": "Meta.UI.MessageBoards.LoadingPanel", "fields": {"m_layerOrder": 10, "m_spinner": {"$ref": "Loading/Spinner"}}}],
            "children": [{"name": "Spinner"}]}})";
        std::ofstream(root / "panels/Empty.json") << R"({"root": {"name": "Empty"}})";
    }
};

}  // namespace tidora::ui_test
