// Draws a small scene on the GPU and probes the picture: lit meshes through a base camera and
// its overlay, culling layers, blending of a glass, blob shadows and the UI on top.
//
// The drawing runs in a forked child that leaves with _exit: the GL driver keeps allocations
// until the process ends, which is not what the leak check here is about.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "backends/render/ImageFile.h"
#include "backends/window/SdlGameWindow.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiShape.h"
#include "support/TestEngine.h"

namespace tidora {
namespace {

constexpr int OVERLAY_LAYER = 3;
constexpr int HIDDEN_LAYER = 4;
const Color BACKGROUND = Color::FromBytes(20, 20, 60);
const Color RED = Color::FromBytes(230, 40, 40);
const Color GREEN = Color::FromBytes(40, 200, 60);
const Color BADGE = Color::FromBytes(0x5A, 0xB6, 0xE8);

struct TestScene {
    Camera* camera = nullptr;
    Vector3 red{0, 1, 0}, green{-2, 1, 0}, hidden{2, 1, 0}, glass{0, 1, -1.5f};
    Vector3 shadowSpot{1.5f, 0, 1.2f};  // under the lifted cube
    Vector3 floorSpot{-1, 0, -2.5f};    // on the floor, far from any shadow
};

MeshRenderer& AddMesh(SceneManager& scenes, std::shared_ptr<Mesh> mesh, Vector3 at, Color color,
                      int layer = 0) {
    SceneObject& object = scenes.CreateObject("Mesh");
    object.GetTransform().SetPosition(at);
    object.SetLayer(layer);
    return object.AddComponent<MeshRenderer>(std::move(mesh), std::make_shared<Material>(color));
}

TestScene Build(SceneManager& scenes) {
    TestScene scene;
    scenes.CreateScene("Render");
    SceneObject& eye = scenes.CreateObject("Camera");
    eye.GetTransform().SetPosition({0, 3, -7});
    eye.GetTransform().SetEulerAngles({20, 0, 0});
    scene.camera = &eye.AddComponent<Camera>();
    scene.camera->SetClearFlags(CameraClearFlags::SolidColor);
    scene.camera->SetBackgroundColor(BACKGROUND);
    scene.camera->SetCullingMask(Camera::EVERYTHING & ~(1u << OVERLAY_LAYER) & ~(1u << HIDDEN_LAYER));
    SceneObject& overlayEye = eye.CreateChild("Overlay");
    auto& overlay = overlayEye.AddComponent<Camera>();
    overlay.SetRenderType(CameraRenderType::Overlay);
    overlay.SetCullingMask(1u << OVERLAY_LAYER);
    scene.camera->AddToStack(overlay);
    scenes.CreateObject("Sun").AddComponent<DirectionalLight>().GetTransform().SetEulerAngles({50, 20, 0});

    AddMesh(scenes, Mesh::Plane(20, 1), {0, 0, 0}, Color::White());
    AddMesh(scenes, Mesh::Cube(), scene.red, RED).SetCastsBlobShadow(true);
    AddMesh(scenes, Mesh::Cube(), scene.green, GREEN, OVERLAY_LAYER);
    AddMesh(scenes, Mesh::Cube(), scene.hidden, GREEN, HIDDEN_LAYER);
    auto& glass = AddMesh(scenes, Mesh::Quad(), scene.glass, Color::White().WithAlpha(0.5f));
    glass.GetTransform().SetLocalScale({0.8f, 0.8f, 1});
    glass.EditMaterial().SetFloat(Material::UNLIT, 1);
    // A cube held up in the air: its blob lies on the floor below.
    auto& lifted = AddMesh(scenes, Mesh::RoundedBox({1, 1, 1}, 0.2f),
                           {scene.shadowSpot.x, 0.6f, scene.shadowSpot.z}, RED);
    lifted.SetCastsBlobShadow(true);
    lifted.SetBlobShadowScale(2.5f);

    SceneObject& hud = scenes.CreateObject("Hud");
    hud.AddComponent<Canvas>();
    SceneObject& badge = hud.CreateChild("Badge");
    badge.AddComponent<UiRect>().Pin({0, 1}, {200, 200}, {40, -40});
    badge.AddComponent<UiShape>(UiShape::Kind::RoundedRect, BADGE).SetRadius(40);
    return scene;
}

Vector3 Rgb(const RgbaImage& image, Vector2 screen) {
    const uint8_t* p = image.At(static_cast<int>(screen.x), image.height - 1 - static_cast<int>(screen.y));
    return p ? Vector3{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f} : Vector3{-1, -1, -1};
}

// Resident memory of this process in kilobytes.
#if defined(__SANITIZE_ADDRESS__)
extern "C" void __sanitizer_purge_allocator();
#endif

// Resident memory of this process in kilobytes. Under AddressSanitizer freed memory waits in a
// quarantine first; it is emptied here, so that what is counted is what is still held.
long ResidentKilobytes() {
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_purge_allocator();
#endif
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

constexpr int NO_CONTEXT = 2;

// Runs `draw` with an offscreen window in a forked child that leaves with _exit, and gives its
// exit status: 0 when `draw` succeeded, NO_CONTEXT when no window could open.
int DrawInChild(const std::function<bool(SdlGameWindow&)>& draw) {
    const pid_t child = ::fork();
    if (child < 0) {
        return -1;
    }
    if (child == 0) {
        SdlGameWindow window;
        WindowSettings settings;
        settings.vsync = false;
        settings.offscreenAllowed = true;
        ::_exit(!window.Open(settings) ? NO_CONTEXT : draw(window) ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class SceneRenderingTest : public test::EngineTest {};

TEST_F(SceneRenderingTest, MeshesLightCamerasGlassShadowsAndUiReachThePicture) {
    const std::string shot =
        (std::filesystem::temp_directory_path() / ("tidora-scene-" + std::to_string(::getpid()) + ".png"))
            .string();
    const int status = DrawInChild([&](SdlGameWindow& window) {
        window.Attach(engine);
        Build(scenes);
        loop.RunFrame();
        window.Render(scenes);
        return window.SaveScreenshot(shot);
    });
    if (status == NO_CONTEXT) {
        GTEST_SKIP() << "no OpenGL 3.3 context can be made here";
    }
    ASSERT_EQ(status, 0);
    const RgbaImage image = LoadImageFile(shot);
    ASSERT_EQ(image.width, 540);

    // The same scene without a GPU tells where things land on a screen of that size.
    engine.GetScreen().SetSize(image.width, image.height);
    const TestScene scene = Build(scenes);
    const auto at = [&](Vector3 world) { return Rgb(image, scene.camera->WorldToScreenPoint(world)); };

    const Vector3 background =
        Rgb(image, {static_cast<float>(image.width) - 5, static_cast<float>(image.height) - 5});
    EXPECT_NEAR(background.x, BACKGROUND.r, 0.02f);
    EXPECT_NEAR(background.z, BACKGROUND.b, 0.02f);

    // The red cube's face towards the camera (off the glass), lit but still red.
    const Vector3 red = at({-0.45f, 1.3f, -0.5f});
    EXPECT_GT(red.x, 0.35f);
    EXPECT_LT(red.y, red.x * 0.5f);
    // The green cube comes from the overlay camera only; the cube on a layer nobody draws is absent.
    const Vector3 green = at({-2, 1, -0.5f});
    EXPECT_GT(green.y, green.x + 0.2f);
    const Vector3 hidden = at({2, 1.4f, -0.5f});
    EXPECT_LT(hidden.y, hidden.x + 0.1f) << "a layer that no camera draws stays out of the picture";
    // Half-white glass over red: lighter than the red, still warm.
    const Vector3 glass = at(scene.glass + Vector3{0.2f, 0, 0});
    EXPECT_GT(glass.y, red.y + 0.2f);
    EXPECT_GT(glass.x, glass.z);
    // The floor is darker under the blob shadow than far from it.
    const Vector3 shaded = at(scene.shadowSpot + Vector3{0, 0.1f, -0.8f});
    const Vector3 open = at(scene.floorSpot);
    EXPECT_LT(shaded.x + shaded.y + shaded.z, open.x + open.y + open.z - 0.15f);
    // The UI badge in the top-left corner, over everything.
    const Vector3 badge = Rgb(image, {60 + 50, static_cast<float>(image.height) - 60 - 50});
    EXPECT_NEAR(badge.x, BADGE.r, 0.03f);
    EXPECT_NEAR(badge.z, BADGE.b, 0.03f);
    if (HasFailure()) {
        ADD_FAILURE() << "the picture is kept at " << shot;
    } else {
        std::filesystem::remove(shot);
    }
}

// A screenshot run draws many frames and never presents one: each frame must still reach the
// driver, or the driver queues every frame's commands until the end.
TEST_F(SceneRenderingTest, FramesDrawnWithoutPresentingKeepMemoryFlat) {
    constexpr int WARM_UP_FRAMES = 300;
    constexpr int LATER_FRAMES = 3000;
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    // Under the address sanitizer, a software driver with one rasteriser thread per core grows by
    // tens of megabytes on a many-core machine that a release build does not show: per-thread
    // allocator caches, not queued frames. A few threads keep the figure about frames.
    const bool threadsSet = std::getenv("LP_NUM_THREADS") != nullptr;
    if (!threadsSet) {
        ::setenv("LP_NUM_THREADS", "2", 0);
    }
    const int status = DrawInChild([&](SdlGameWindow& window) {
        window.Attach(engine);
        Build(scenes);
        long resident[2] = {0, 0};
        for (int frame = 1; frame <= LATER_FRAMES; ++frame) {
            loop.RunFrame();
            window.Render(scenes);
            if (frame == WARM_UP_FRAMES) {
                resident[0] = ResidentKilobytes();
            }
        }
        resident[1] = ResidentKilobytes();
        return ::write(pipe[1], resident, sizeof resident) == sizeof resident;
    });
    if (!threadsSet) {
        ::unsetenv("LP_NUM_THREADS");
    }
    ::close(pipe[1]);
    long resident[2] = {0, 0};
    const ssize_t got = ::read(pipe[0], resident, sizeof resident);
    ::close(pipe[0]);
    if (status == NO_CONTEXT) {
        GTEST_SKIP() << "no OpenGL 3.3 context can be made here";
    }
    ASSERT_EQ(status, 0);
    ASSERT_EQ(got, static_cast<ssize_t>(sizeof resident));
    // Queued frames cost tens of kilobytes each: 2700 of them would be well over 100 MB.
    EXPECT_LT(resident[1] - resident[0], 16 * 1024)
        << "resident memory grew from " << resident[0] << " KB after " << WARM_UP_FRAMES << " frames to "
        << resident[1] << " KB after " << LATER_FRAMES;
}

}  // namespace
}  // namespace tidora
