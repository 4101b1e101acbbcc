// Showing and hiding a panel with three animated parts through the UI manager, frames included.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "app/AssetsFolder.h"
#include "core/assets/AssetsProvider.h"
#include "core/ui/CoreUiTypes.h"
#include "core/ui/UIInstaller.h"
#include "core/ui/UIManager.h"
#include "core/ui/UIPanelAnimator.h"
#include "platform/animation/AnimationClipLibrary.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerReader.h"
#include "platform/container/SignalBus.h"
#include "platform/content/AssetSystem.h"
#include "platform/content/ComponentTypes.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/TweenManager.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {
namespace {

// Runs a real UIManager without a window: it writes a one-panel catalog to a temporary folder,
// wires up the engine, asset system and UI bindings, then shows and hides that panel a hundred
// times per iteration. The panel is ThreePartPanel, which the template names by its registered
// type and which adds three animated children when created. Showing and hiding progress only as
// frames run, so each request is followed by stepping the frame loop until the manager reports the
// change.
constexpr const char* KEY = "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbb01";

// Loads the clips and the controller once and shares them between all parts. The clip library is
// passed by address, so it is static as well and declared first, which makes it outlive the
// controller. A null result is kept too, with no second attempt.
std::shared_ptr<const AnimatorController> Controller() {
    static AnimationClipLibrary clips;
    static std::shared_ptr<const AnimatorController> controller = [] {
        const std::filesystem::path root = ResolveAssetsFolder();
        clips.LoadFromFile((root / "ui/animation/UIPanelClips.json").string());
        return std::shared_ptr<const AnimatorController>(AnimatorControllerReader::FromFile(
            (root / "ui/animation/UIPanelAnimator.json").string(), &clips));
    }();
    return controller;
}

class ThreePartPanel : public UIPanel {
protected:
    void OnCreated() override {
        for (int i = 0; i < 3; ++i) {
            SceneObject& part = Object().CreateChild("Part");
            Animator& animator = part.AddComponent<Animator>();
            animator.SetController(Controller());
            UIPanelAnimator& animated = part.AddComponent<UIPanelAnimator>();
            animated.SetAnimator(&animator);
            AddAnimator(animated);
        }
        // The base step runs last, when all three animators have already been added.
        UIPanel::OnCreated();
    }
};

// A show or a hide takes a few dozen frames; one that has not ended after this many never will.
constexpr int MAX_FRAMES_PER_STEP = 600;

void BM_ShowAndHideAPanelWithThreeAnimators100Times(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    // Checked before Controller() is first called, since that call would keep a failed load for
    // the rest of the program.
    if (const std::string problem = AssetsFolderProblem(ResolveAssetsFolder()); !problem.empty()) {
        state.SkipWithError((problem + "; set TIDORA_ASSETS to the content folder").c_str());
        return;
    }
    if (!Controller()) {
        state.SkipWithError("the panel animator could not be read from the content folder");
        return;
    }
    Engine engine;
    FrameLoop& loop = engine.Loop();
    auto registry = std::make_shared<TypeRegistry>();
    auto components = std::make_shared<ComponentTypes>();
    RegisterCoreUiTypes(*registry, *components);
    // The type name must match the one in Panel.json below, and the type goes into both the
    // registry and the component list.
    registry->Register<ThreePartPanel>("Bench.UI.ThreePartPanel", "Bench").Base<UIPanel>();
    components->Add<ThreePartPanel>(*registry);

    const auto root = std::filesystem::temp_directory_path() / "tidora_bench_panels";
    std::filesystem::create_directories(root);
    // The stream is a temporary, closed at the end of the statement, so the catalog is complete on
    // disk before AssetCatalog::Load reads it. KEY is spliced between the quotes of two raw
    // strings, so the catalog and the manager calls use the same key.
    std::ofstream(root / "catalog.json")
        << R"({"assets": [{"key": ")" << KEY << R"(", "location": "Panel.json", "kind": "ObjectTemplate"}]})";
    std::ofstream(root / "Panel.json")
        << R"({"root": {"name": "Panel", "components": [{"type": "Bench.UI.ThreePartPanel"}]}})";
    auto assets =
        std::make_shared<AssetSystem>(AssetCatalog::Load(root), ContentTypes{*registry, *components}, loop);

    // Every binding is made before Build, and the manager is resolved after it. The engine is
    // declared earlier, so it is destroyed after the container.
    DependencyContainer container;
    container.Bind<SignalBus>().AsSingle();
    engine.Install(container);
    container.Bind<AssetSystem>().FromInstance(assets);
    container.Bind<AssetsProvider>().AsSingle();
    UIInstaller::InCode()->InstallBindings(container);
    container.Build();
    auto manager = container.Resolve<UIManager>();

    int frames = 0;
    // Tests the condition before each frame, so one that already holds costs no frame. After 600
    // frames it is tested once more, which lets the last frame count.
    const auto runUntil = [&](const std::function<bool()>& condition) {
        for (int step = 0; step < MAX_FRAMES_PER_STEP; ++step) {
            if (condition()) {
                return true;
            }
            loop.RunFrame();
            ++frames;
        }
        return condition();
    };
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            manager->ShowPanel(KEY);
            // Waits until the manager can hand out the panel; the hide below waits until it no
            // longer can.
            if (!runUntil([&] { return manager->TryGetPanel(KEY) != nullptr; })) {
                state.SkipWithError("the panel did not show");
                break;
            }
            manager->HidePanel(KEY);
            if (!runUntil([&] { return manager->TryGetPanel(KEY) == nullptr; })) {
                state.SkipWithError("the panel did not hide");
                break;
            }
        }
        // The breaks above leave only the inner loop, so a failed step has to end the measured
        // loop here.
        if (state.error_occurred()) {
            break;
        }
    }
    // Frames averaged over iterations of 100 show and hide pairs: 30000 frames in 5 iterations
    // give 6000, or 60 for a pair.
    state.counters["frames_per_100"] = benchmark::Counter(frames / static_cast<double>(state.iterations()));
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_ShowAndHideAPanelWithThreeAnimators100Times)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tidora
