// Frames per second of the window renderer under whatever OpenGL driver is present (Mesa's
// software renderer in CI): a frame that only clears, the loading screen, and a scene of 200
// meshes with a full UI, all at 540 × 960. Each frame is finished (glFinish) so the figure is the
// whole cost of drawing, not only of queueing commands.
#include <benchmark/benchmark.h>

#if TIDORA_HAS_WINDOW

#include <cstdlib>
#include <memory>

#include "app/Application.h"
#include "app/AssetsFolder.h"
#include "backends/render/GlFrameRenderer.h"
#include "backends/window/SdlGameWindow.h"
#include "platform/camera/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiShape.h"

namespace tidora {
namespace {

constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;
constexpr int MESH_COUNT = 200;

// One window and GL context for the whole program.
SdlGameWindow* Window() {
    static std::unique_ptr<SdlGameWindow> window = [] {
        Log::SetConsoleEnabled(false);
        auto made = std::make_unique<SdlGameWindow>((ResolveAssetsFolder() / "sprites").string());
        WindowSettings settings;
        settings.vsync = false;
        settings.offscreenAllowed = true;
        return made->Open(settings) ? std::move(made) : nullptr;
    }();
    return window.get();
}

void Report(benchmark::State& state) {
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_ClearOnly(benchmark::State& state) {
    if (!Window()) {
        state.SkipWithError("no OpenGL window");
        return;
    }
    for (auto _ : state) {
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glFinish();
    }
    Report(state);
}
BENCHMARK(BM_ClearOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadingScreen(benchmark::State& state) {
    if (!Window()) {
        state.SkipWithError("no OpenGL window");
        return;
    }
    Application application(ClockMode::FixedStep);
    application.Start();
    // Run into the loading screen (after the splash), without finishing start-up.
    application.Loop().RunUntil(
        [&] {
            const auto* bar = application.Scenes().FindObject("CoreLoader/LoaderCamera/LoadingScreen");
            return bar != nullptr;
        },
        600);
    for (auto _ : state) {
        Window()->Render(application.Scenes());
        glFinish();
    }
    Report(state);
}
BENCHMARK(BM_LoadingScreen)->Unit(benchmark::kMillisecond)->UseRealTime();

// A fridge-like grid of rounded items with blob shadows, some glasses, and a HUD with a panel,
// buttons, a progress bar and texts.
void BuildBusyScene(SceneManager& scenes) {
    scenes.CreateScene("Bench");
    SceneObject& cameraObject = scenes.CreateObject("Camera");
    cameraObject.GetTransform().SetPosition({0, 4, -14});
    cameraObject.GetTransform().SetEulerAngles({15, 0, 0});
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.SetFieldOfView(50);
    scenes.CreateObject("Sun").AddComponent<DirectionalLight>().GetTransform().SetEulerAngles({50, 30, 0});

    const auto box = Mesh::RoundedBox({0.8f, 0.8f, 0.8f}, 0.15f, 3);
    const auto cup = Mesh::Cylinder(0.4f, 1, 24);
    const Color colors[] = {Color::FromBytes(0xFF, 0xB3, 0x47), Color::FromBytes(0xE8, 0x4A, 0x7F),
                            Color::FromBytes(0x7B, 0xC9, 0x6F), Color::FromBytes(0xFF, 0xD9, 0x66),
                            Color::FromBytes(0xC9, 0xB6, 0xF2)};
    for (int i = 0; i < MESH_COUNT; ++i) {
        SceneObject& item = scenes.CreateObject("Item");
        item.GetTransform().SetPosition({static_cast<float>(i % 10) - 4.5f,
                                         static_cast<float>(i / 10 % 5) * 1.1f,
                                         static_cast<float>(i / 50) * 1.5f});
        const bool glass = i % 20 == 0;
        auto material = std::make_shared<Material>(glass ? Color::White().WithAlpha(0.35f) : colors[i % 5]);
        material->SetFloat(Material::SHINE, glass ? 0.9f : 0.3f);
        material->SetFloat(Material::RIM, glass ? 0.6f : 0.0f);
        auto& renderer = item.AddComponent<MeshRenderer>(glass ? cup : box, material);
        renderer.SetCastsBlobShadow(true);
    }

    SceneObject& confetti = scenes.CreateObject("Confetti");
    confetti.GetTransform().SetPosition({-1, -3, -6});
    confetti.AddComponent<ParticleEffect>();

    SceneObject& hud = scenes.CreateObject("Hud");
    hud.AddComponent<Canvas>();
    SceneObject& panel = hud.CreateChild("Panel");
    panel.AddComponent<UiRect>().Pin({0.5f, 0.5f}, {900, 700});
    auto& panelShape = panel.AddComponent<UiShape>(UiShape::Kind::RoundedRect, Color::White());
    panelShape.SetRadius(28);
    panelShape.SetShadow(Color::FromBytes(0, 0, 0, 0x2A), {0, -12}, 24);
    for (int i = 0; i < 6; ++i) {
        SceneObject& button = panel.CreateChild("Button");
        button.AddComponent<UiRect>().Pin({0.5f, 0.12f + 0.15f * static_cast<float>(i)}, {600, 96});
        button.AddComponent<UiShape>(UiShape::Kind::RoundedRect, Color::FromBytes(0xFF, 0x7A, 0x59))
            .SetRadius(UiShape::PILL);
        SceneObject& label = button.CreateChild("Label");
        label.AddComponent<UiRect>().Stretch();
        auto& text = label.AddComponent<Text>();
        text.SetText("Continue 1234");
        text.SetFontSize(48);
        text.SetFontWeight(UiFontWeight::Bold);
        text.SetColor(Color::White());
    }
    SceneObject& title = hud.CreateChild("Title");
    title.AddComponent<UiRect>().Pin({0.5f, 0.9f}, {1000, 140});
    title.AddComponent<Text>().SetText("Level 12 · Restock the fridge");
    SceneObject& coins = hud.CreateChild("Coins");
    coins.AddComponent<UiRect>().Pin({0.85f, 0.95f}, {80, 80});
    coins.AddComponent<UiShape>(UiShape::Kind::Circle, Color::FromBytes(0xFF, 0xC9, 0x3C))
        .SetBorder(6, Color::FromBytes(0xE0, 0xA1, 0x00));
}

void BM_Scene200MeshesFullUi(benchmark::State& state) {
    if (!Window()) {
        state.SkipWithError("no OpenGL window");
        return;
    }
    Engine engine;
    FrameLoop& loop = engine.Loop();
    SceneManager& scenes = engine.Scenes();
    BuildBusyScene(scenes);
    loop.RunFrame();
    scenes.FindObject("Confetti")->GetComponent<ParticleEffect>()->Play();
    loop.RunFrames(20);
    for (auto _ : state) {
        Window()->Render(scenes);
        glFinish();
    }
    if (const char* shot = std::getenv("TIDORA_BENCH_SCREENSHOT")) {
        Window()->SaveScreenshot(shot);
    }
    Report(state);
}
BENCHMARK(BM_Scene200MeshesFullUi)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tidora

#else

// Without the window backend linked in there is nothing to measure; say so instead of passing.
static void BM_RendererNotBuilt(benchmark::State& state) {
    state.SkipWithError("bench_render needs the window backend: link it with tidora_backends");
    for (auto _ : state) {
    }
}
BENCHMARK(BM_RendererNotBuilt);

#endif
