// Frames per second of the window renderer under whatever OpenGL driver is present (Mesa's
// software renderer in CI): a frame that only clears, the loading screen, a scene of 200 meshes
// with a full UI and a fridge with its cups and items, all at 540 × 960. Each frame is finished
// (glFinish) so the figure is the whole cost of drawing, not only of queueing commands.
//
// Where the time goes, per frame, in milliseconds:
//   submit_ms  the renderer's Render call: building the frame description and issuing GL calls
//   build_ms   building the device-free frame description alone (scene and UI lists)
//   finish_ms  waiting in glFinish for the driver to finish drawing
//   driver     the share of the frame spent inside the driver: (submit - build + finish) / frame
//   cpu_load   process CPU time (every thread, the driver's rasterisers too) over wall time
#include <benchmark/benchmark.h>

#if TIDORA_HAS_WINDOW

#include <time.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/Application.h"
#include "app/ContentPreview.h"
#include "backends/render/GlFrameRenderer.h"
#include "backends/window/SdlGameWindow.h"
#include "platform/camera/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/RenderFrame.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/MemoryPreferences.h"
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
        auto made = std::make_unique<SdlGameWindow>();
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

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

double ProcessCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// Draws `scenes` once per iteration and reports where the frame's time went.
void RenderFrames(benchmark::State& state, SceneManager& scenes) {
    Clock::duration submit{}, finish{}, wall{};
    const double cpuBefore = ProcessCpuMilliseconds();
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        Window()->Render(scenes);
        const Clock::time_point submitted = Clock::now();
        glFinish();
        const Clock::time_point finished = Clock::now();
        submit += submitted - start;
        finish += finished - submitted;
        wall += finished - start;
    }
    const double cpu = ProcessCpuMilliseconds() - cpuBefore;

    // The device-free part of the same frames, timed on its own.
    constexpr int BUILDS = 50;
    UiDrawList uiList;
    const Clock::time_point buildStart = Clock::now();
    for (int i = 0; i < BUILDS; ++i) {
        const RenderFrame frame = RenderFrame::Build(scenes);
        BuildUiDrawList(scenes, uiList);
        benchmark::DoNotOptimize(frame.passes.data());
        benchmark::DoNotOptimize(uiList.commands.data());
    }
    const double build = Milliseconds(Clock::now() - buildStart) / BUILDS;

    const double frames = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    const double frame = Milliseconds(wall) / frames;
    const double submitted = Milliseconds(submit) / frames;
    const double finished = Milliseconds(finish) / frames;
    state.counters["submit_ms"] = submitted;
    state.counters["build_ms"] = build;
    state.counters["finish_ms"] = finished;
    state.counters["driver"] = frame > 0 ? (std::max(submitted - build, 0.0) + finished) / frame : 0;
    state.counters["cpu_load"] = Milliseconds(wall) > 0 ? cpu / Milliseconds(wall) : 0;
    Report(state);
}

void SaveScreenshotIfAsked(const char* name) {
    if (const char* folder = std::getenv("TIDORA_BENCH_SCREENSHOTS")) {
        Window()->SaveScreenshot(std::string(folder) + "/" + name + ".png");
    }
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

// No camera and no UI: the frame is the screens' background gradient alone.
void BM_BackgroundOnly(benchmark::State& state) {
    if (!Window()) {
        state.SkipWithError("no OpenGL window");
        return;
    }
    Engine engine;
    SceneManager& scenes = engine.Scenes();
    scenes.CreateScene("Empty");
    RenderFrames(state, scenes);
}
BENCHMARK(BM_BackgroundOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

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
    RenderFrames(state, application.Scenes());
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
    RenderFrames(state, scenes);
    SaveScreenshotIfAsked("scene-200-meshes");
}
BENCHMARK(BM_Scene200MeshesFullUi)->Unit(benchmark::kMillisecond)->UseRealTime();

MeshRenderer& AddBox(SceneObject& parent, const char* name, std::shared_ptr<const Mesh> mesh, Vector3 at,
                     Color color, float shine = 0.2f) {
    SceneObject& object = parent.CreateChild(name);
    object.GetTransform().SetLocalPosition(at);
    auto material = std::make_shared<Material>(color);
    material->SetFloat(Material::SHINE, shine);
    return object.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
}

// The level screen: a fridge (a tall rounded body, its mint interior, a door open on its left
// hinge, three glass shelves), two clear cups and four rounded-box items on the middle shelf,
// and the level HUD on top.
void BuildFridgeScene(SceneManager& scenes) {
    scenes.CreateScene("Fridge");
    SceneObject& cameraObject = scenes.CreateObject("Camera");
    cameraObject.GetTransform().SetPosition({0, 2.3f, -6.8f});
    cameraObject.GetTransform().SetEulerAngles({6, 0, 0});
    cameraObject.AddComponent<Camera>().SetFieldOfView(45);
    scenes.CreateObject("Sun").AddComponent<DirectionalLight>().GetTransform().SetEulerAngles({50, 30, 0});

    // The body's open front is at z = -0.6; the door swings towards the camera on the left.
    const Color white = Color::White();
    SceneObject& fridge = scenes.CreateObject("Fridge");
    AddBox(fridge, "Body", Mesh::RoundedBox({2.2f, 3.6f, 1.4f}, 0.18f), {0, 1.8f, 0.1f}, white, 0.5f)
        .SetCastsBlobShadow(true);
    AddBox(fridge, "Interior", Mesh::RoundedBox({1.9f, 3.2f, 0.04f}, 0.02f, 2), {0, 1.8f, -0.62f},
           Color::FromBytes(0xDD, 0xF3, 0xEE), 0);
    SceneObject& hinge = fridge.CreateChild("Hinge");
    hinge.GetTransform().SetLocalPosition({-1.1f, 1.8f, -0.62f});
    hinge.GetTransform().SetLocalEulerAngles({0, 100, 0});
    AddBox(hinge, "Door", Mesh::RoundedBox({2.2f, 3.6f, 0.16f}, 0.08f), {1.1f, 0, -0.08f}, white, 0.5f);
    const auto shelf = Mesh::RoundedBox({1.9f, 0.04f, 0.6f}, 0.02f, 2);
    for (int i = 0; i < 3; ++i) {
        AddBox(fridge, "Shelf", shelf, {0, 0.8f + 0.9f * static_cast<float>(i), -0.95f},
               Color::FromBytes(0xE8, 0xF8, 0xFF, 0x70), 0.9f)
            .EditMaterial()
            .SetFloat(Material::RIM, 0.3f);
    }

    // Two cups on the middle shelf, two items standing in each.
    const auto cup = Mesh::Cylinder(0.3f, 0.5f, 32);
    const auto item = Mesh::RoundedBox({0.2f, 0.2f, 0.2f}, 0.024f);
    const Color colors[] = {Color::FromBytes(0xFF, 0xB3, 0x47), Color::FromBytes(0xE8, 0x4A, 0x7F),
                            Color::FromBytes(0x7B, 0xC9, 0x6F), Color::FromBytes(0xC9, 0xB6, 0xF2)};
    for (int i = 0; i < 2; ++i) {
        const float x = -0.45f + 0.9f * static_cast<float>(i);
        auto& glass = AddBox(fridge, "Cup", cup, {x, 1.97f, -0.95f}, white.WithAlpha(0.3f), 0.9f);
        glass.EditMaterial().SetFloat(Material::RIM, 0.6f);
        glass.SetCastsBlobShadow(true);
        for (int j = 0; j < 2; ++j) {
            AddBox(fridge, "Item", item, {x - 0.1f + 0.2f * static_cast<float>(j), 1.83f, -0.95f},
                   colors[i * 2 + j])
                .SetCastsBlobShadow(true);
        }
    }

    SceneObject& hud = scenes.CreateObject("Hud");
    hud.AddComponent<Canvas>();
    SceneObject& pill = hud.CreateChild("LevelPill");
    pill.AddComponent<UiRect>().Pin({0.5f, 1}, {420, 110}, {0, -80});
    pill.AddComponent<UiShape>(UiShape::Kind::RoundedRect, white).SetRadius(UiShape::PILL);
    SceneObject& level = pill.CreateChild("Label");
    level.AddComponent<UiRect>().Stretch();
    level.AddComponent<Text>().SetText("Level 3 · 2/4");
    SceneObject& bar = hud.CreateChild("Progress");
    bar.AddComponent<UiRect>().Pin({0.5f, 1}, {360, 16}, {0, -210});
    bar.AddComponent<UiShape>(UiShape::Kind::RoundedRect, Color::FromBytes(0xEA, 0xD7, 0xC4))
        .SetRadius(UiShape::PILL);
    SceneObject& filled = bar.CreateChild("Fill");
    filled.AddComponent<UiRect>().Stretch({0, 150, 0, 0});
    filled.AddComponent<UiShape>(UiShape::Kind::RoundedRect, Color::FromBytes(0x4C, 0xD9, 0x64))
        .SetRadius(UiShape::PILL);
    SceneObject& coins = hud.CreateChild("Coins");
    coins.AddComponent<UiRect>().Pin({1, 1}, {240, 100}, {-64, -80});
    coins.AddComponent<UiShape>(UiShape::Kind::RoundedRect, white).SetRadius(UiShape::PILL);
    SceneObject& coin = coins.CreateChild("Coin");
    coin.AddComponent<UiRect>().Pin({0, 0.5f}, {72, 72}, {14, 0});
    coin.AddComponent<UiShape>(UiShape::Kind::Circle, Color::FromBytes(0xFF, 0xC9, 0x3C))
        .SetBorder(6, Color::FromBytes(0xE0, 0xA1, 0x00));
    SceneObject& amount = coins.CreateChild("Amount");
    amount.AddComponent<UiRect>().Stretch({90, 10, 0, 0});
    amount.AddComponent<Text>().SetText("1250");
    for (int i = 0; i < 2; ++i) {
        SceneObject& button = hud.CreateChild(i == 0 ? "Restart" : "Back");
        button.AddComponent<UiRect>().Pin({static_cast<float>(i), 0}, {140, 140},
                                          {i == 0 ? 64.0f : -64.0f, 64});
        button.AddComponent<UiShape>(UiShape::Kind::Circle, white)
            .SetShadow(Color::FromBytes(0, 0, 0, 0x2A), {0, -12}, 24);
    }
}

void BM_FridgeScene(benchmark::State& state) {
    if (!Window()) {
        state.SkipWithError("no OpenGL window");
        return;
    }
    Engine engine;
    SceneManager& scenes = engine.Scenes();
    BuildFridgeScene(scenes);
    engine.Loop().RunFrames(2);
    RenderFrames(state, scenes);
    SaveScreenshotIfAsked("fridge");
}
BENCHMARK(BM_FridgeScene)->Unit(benchmark::kMillisecond)->UseRealTime();

// The shipped fridge level as the content files make it (the fridge template placed by the level,
// its cups and items, light and camera rig), without a HUD.
// Draws the content asset `asset` as a preview shows it, and keeps its picture as `picture` when asked.
void RenderContent(benchmark::State& state, const char* asset, const char* picture) {
    if (!Window()) {
        state.SkipWithError("no OpenGL window");
        return;
    }
    ApplicationSettings settings;
    settings.preferences = std::make_shared<MemoryPreferences>();
    Application application(std::move(settings));
    application.GetEngine().GetScreen().SetSize(WIDTH, HEIGHT);
    if (!PreviewContent(application, asset)) {
        state.SkipWithError((std::string("the ") + asset + " template did not build").c_str());
        return;
    }
    application.Loop().RunFrames(2);
    RenderFrames(state, application.Scenes());
    SaveScreenshotIfAsked(picture);
}

void BM_FridgeLevelContent(benchmark::State& state) {
    RenderContent(state, "FridgeLevel", "fridge-level");
}
BENCHMARK(BM_FridgeLevelContent)->Unit(benchmark::kMillisecond)->UseRealTime();

// A shipped level as the game places it (level 5: its fridge, a glass with decorations and its
// items on the ribbon), without a HUD.
void BM_ShippedLevelContent(benchmark::State& state) {
    RenderContent(state, "Level.05", "level-05");
}
BENCHMARK(BM_ShippedLevelContent)->Unit(benchmark::kMillisecond)->UseRealTime();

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
