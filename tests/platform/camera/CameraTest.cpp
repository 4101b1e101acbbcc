/*
 * Checks the camera's geometry, its draw rules and its guards against bad settings. Points are
 * sent through the viewport, screen and matrix conversions and back, for a perspective and an
 * orthographic camera, so that the separate paths must agree with each other. Other tests read the
 * draw order and look up the main camera while cameras are stacked, disabled and destroyed. The
 * last ones change screen size, lens and viewport and check that unusable values are refused or
 * clamped.
 */
#include <cmath>
#include <string>
#include <vector>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraRegistry.h"
#include "platform/camera/Screen.h"
#include "platform/scene/SceneManager.h"
#include "support/TestEngine.h"

namespace tidora {
namespace {

constexpr float EPS = 1e-3f;

void ExpectNear(Vector3 actual, Vector3 expected, float eps = EPS) {
    EXPECT_NEAR(actual.x, expected.x, eps) << actual << " vs " << expected;
    EXPECT_NEAR(actual.y, expected.y, eps) << actual << " vs " << expected;
    EXPECT_NEAR(actual.z, expected.z, eps) << actual << " vs " << expected;
}

class CameraTest : public test::EngineTest {
protected:
    Camera& MakeCamera(std::string name, Vector3 position, Vector3 euler, bool orthographic) {
        SceneObject& object = manager.CreateObject(std::move(name));
        object.GetTransform().SetPositionAndRotation(position, Quaternion::Euler(euler));
        Camera& camera = object.AddComponent<Camera>();
        camera.SetOrthographic(orthographic);
        return camera;
    }
    // Turned about two axes and away from the origin, so a conversion that drops the rotation or
    // the position cannot pass. The orthographic one looks straight down from 8 units up.
    Camera& Perspective() { return MakeCamera("Perspective", {1, 2, -10}, {10, 30, 0}, false); }
    Camera& Orthographic() { return MakeCamera("Orthographic", {0, 8, 0}, {90, 0, 0}, true); }

    Screen& screen = engine.GetScreen();  // 1080 × 1920
    SceneManager& manager = scenes;
};

TEST_F(CameraTest, WorldToScreenToWorldRoundTripsForBothProjections) {
    const std::vector<Vector3> localPoints = {{0, 0, 5}, {1.5f, -2, 12}, {-3, 4, 40}, {0.2f, 0.1f, 0.5f}};
    for (Camera* camera : {&Perspective(), &Orthographic()}) {
        SCOPED_TRACE(camera->Name());
        for (Vector3 local : localPoints) {
            // The points are given in camera space, so their z is the depth that the viewport
            // conversion must report. Pixels alone do not fix a point in the world; the depth has
            // to go back in with them.
            const Vector3 world = camera->GetTransform().TransformPoint(local);
            const Vector2 pixels = camera->WorldToScreenPoint(world);
            const float depth = camera->WorldToViewportPoint(world).z;
            EXPECT_NEAR(depth, local.z, EPS);
            ExpectNear(camera->ScreenToWorldPoint({pixels.x, pixels.y, depth}), world);
        }
    }
}

TEST_F(CameraTest, ScreenCentreRayRunsAlongForwardFromTheNearPlane) {
    for (Camera* camera : {&Perspective(), &Orthographic()}) {
        SCOPED_TRACE(camera->Name());
        const Transform& t = camera->GetTransform();
        const Ray ray = camera->ScreenPointToRay({540, 960});
        ExpectNear(ray.direction, t.Forward());
        ExpectNear(ray.origin, t.Position() + t.Forward() * camera->NearClip());
        // The screen centre is the viewport centre, whatever the depth.
        ExpectNear(camera->ScreenToWorldPoint({540, 960, 7}), t.Position() + t.Forward() * 7);
    }
}

TEST_F(CameraTest, ScreenPointToRayAtTheBottomLeftCorner) {
    const float aspect = 1080.0f / 1920.0f;
    // Half of the default 60° vertical field of view, tan 30° ≈ 0.577. The horizontal half is that
    // times the aspect of 0.5625, about 0.325, so the corner ray runs along (-0.325, -0.577, 1).
    const float tanHalf = std::tan(30 * math::DEG_TO_RAD);

    Camera& perspective = MakeCamera("P", {}, {}, false);  // at the origin, looking along +z
    const Ray p = perspective.ScreenPointToRay({0, 0});
    ExpectNear(p.direction, Vector3(-tanHalf * aspect, -tanHalf, 1).Normalized());
    EXPECT_NEAR(p.origin.z, perspective.NearClip(), EPS);

    Camera& orthographic = MakeCamera("O", {}, {}, true);
    // The orthographic size is half the view's height, so the left edge lies at -4 × 0.5625 =
    // -2.25. The rays are parallel: the pixel moves the origin and not the direction.
    orthographic.SetOrthographicSize(4);
    const Ray o = orthographic.ScreenPointToRay({0, 0});
    ExpectNear(o.direction, Vector3::Forward());
    ExpectNear(o.origin, {-4 * aspect, -4, orthographic.NearClip()});

    // The top-right pixel corner mirrors it, and a viewport offsets the pixels it covers.
    ExpectNear(orthographic.ScreenPointToRay({1080, 1920}).origin, {4 * aspect, 4, orthographic.NearClip()});
    // The right half of the screen starts at pixel 540 and is half as wide, so the aspect halves
    // as well and the left edge moves to -1.125.
    orthographic.SetViewport({0.5f, 0, 0.5f, 1});
    ExpectNear(orthographic.ScreenPointToRay({540, 0}).origin,
               {-4 * aspect * 0.5f, -4, orthographic.NearClip()});
}

TEST_F(CameraTest, MatricesAgreeWithTheConversions) {
    for (Camera* camera : {&Perspective(), &Orthographic()}) {
        SCOPED_TRACE(camera->Name());
        camera->SetClipPlanes(0.5f, 50);
        const Matrix4x4 viewProjection = camera->ProjectionMatrix() * camera->WorldToCameraMatrix();
        ExpectNear(
            (camera->CameraToWorldMatrix() * camera->WorldToCameraMatrix()).MultiplyPoint3x4({3, 4, 5}),
            {3, 4, 5});
        // Normalised device coordinates run from -1 to 1, so viewport 0.25 is -0.5 and 0.8 is 0.6.
        // Depth maps to -1 on the near plane and 1 on the far one; in between it is not compared,
        // as a perspective projection does not spread it evenly.
        for (float depth : {0.5f, 6.0f, 50.0f}) {
            const Vector3 world = camera->ViewportToWorldPoint({0.25f, 0.8f, depth});
            const Vector3 ndc = viewProjection.MultiplyPoint(world);
            EXPECT_NEAR((ndc.x + 1) * 0.5f, 0.25f, EPS);
            EXPECT_NEAR((ndc.y + 1) * 0.5f, 0.8f, EPS);
            if (depth == 0.5f) {
                EXPECT_NEAR(ndc.z, -1, EPS);
            } else if (depth == 50.0f) {
                EXPECT_NEAR(ndc.z, 1, EPS);
            }
        }
        bool invertible = false;
        const Matrix4x4 inverse = viewProjection.Inverse(&invertible);
        EXPECT_TRUE(invertible);
        ExpectNear(inverse.MultiplyPoint(viewProjection.MultiplyPoint({1, 2, 3})), {1, 2, 3}, 1e-2f);
    }
}

TEST_F(CameraTest, CullingMaskDrawsOnlyItsLayers) {
    Camera& camera = Perspective();
    // The shifts use 1u because bit 31 does not fit a signed int. Layers outside 0 to 31 have no
    // bit in the mask and must count as culled.
    camera.SetCullingMask((1u << 0) | (1u << 5) | (1u << 31));
    struct Case {
        int layer;
        bool culled;
    };
    for (const Case c :
         {Case{0, false}, {5, false}, {31, false}, {3, true}, {30, true}, {-1, true}, {32, true}}) {
        EXPECT_EQ(camera.Culls(c.layer), c.culled) << "layer " << c.layer;
    }
    camera.SetCullingMask(0);
    EXPECT_TRUE(camera.Culls(0));
}

TEST_F(CameraTest, OverlayStackDrawsOverItsBaseInStackOrder) {
    Camera& game = MakeCamera("Game", {}, {}, false);
    Camera& background = MakeCamera("Background", {}, {}, false);
    // Base cameras draw by rising depth, so Background comes before Game, and each overlay follows
    // the base whose stack holds it.
    background.SetDepth(-1);
    Camera& ui = MakeCamera("Ui", {}, {}, true);
    Camera& hints = MakeCamera("Hints", {}, {}, true);
    ui.SetRenderType(CameraRenderType::Overlay);
    hints.SetRenderType(CameraRenderType::Overlay);

    EXPECT_TRUE(game.AddToStack(ui));
    EXPECT_TRUE(game.AddToStack(hints));
    EXPECT_TRUE(game.AddToStack(ui));  // already there: stays first
    EXPECT_EQ(game.Stack(), (std::vector<Camera*>{&ui, &hints}));

    const CameraRegistry& registry = engine.Cameras();
    EXPECT_EQ(registry.DrawOrder(), (std::vector<Camera*>{&background, &game, &ui, &hints}));

    // Refusals leave the stacks as they were.
    EXPECT_FALSE(game.AddToStack(background));
    EXPECT_FALSE(game.AddToStack(game));
    EXPECT_FALSE(ui.AddToStack(hints));
    // One warning each for a base camera as member, a camera in its own stack and an overlay as
    // owner.
    EXPECT_EQ(log.Count(LogSeverity::Warning), 3u);
    EXPECT_TRUE(ui.Stack().empty());

    // A disabled overlay is not drawn; a destroyed one leaves the stack.
    hints.SetEnabled(false);
    EXPECT_EQ(registry.DrawOrder(), (std::vector<Camera*>{&background, &game, &ui}));
    ui.Object().DestroyImmediate();
    // Hints is disabled but still a member: the stack keeps it, and only the draw order leaves it
    // out.
    EXPECT_EQ(game.Stack(), std::vector<Camera*>{&hints});
    EXPECT_TRUE(game.RemoveFromStack(hints));
    EXPECT_TRUE(game.Stack().empty());
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
    Camera& other = Perspective();
    Camera& main = Orthographic();
    // Two enabled cameras exist, but neither has the tag yet, so there is no main camera.
    EXPECT_EQ(Camera::Main(manager), nullptr);
    main.Object().SetTag(std::string(Camera::MAIN_CAMERA_TAG));
    EXPECT_EQ(Camera::Main(manager), &main);
    main.SetEnabled(false);
    EXPECT_EQ(Camera::Main(manager), nullptr);
    main.SetEnabled(true);
    EXPECT_EQ(Camera::Main(manager), &main);

    // Destroyed and inactive cameras leave the registry.
    other.Object().DestroyImmediate();
    main.Object().SetActive(false);
    EXPECT_TRUE(engine.Cameras().Cameras().empty());
    EXPECT_EQ(Camera::Main(manager), nullptr);
}

TEST_F(CameraTest, ScreenSizeDrivesAspectAndRejectsEmptySizes) {
    Camera& camera = Perspective();
    std::vector<std::pair<int, int>> changes;
    auto subscription = screen.EventSizeChanged.Subscribe([&](int w, int h) { changes.emplace_back(w, h); });
    EXPECT_NEAR(camera.Aspect(), 1080.0f / 1920.0f, 1e-6f);

    screen.SetSize(1920, 1080);
    screen.SetSize(1920, 1080);  // no change, no event
    screen.SetSize(0, 500);
    screen.SetSize(800, -1);
    // Four calls give one event: the second changes nothing, and the last two are refused with a
    // warning and keep 1920 × 1080.
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{1920, 1080}}));
    EXPECT_EQ(log.Count(LogSeverity::Warning, "Screen size"), 2u);
    EXPECT_NEAR(camera.Aspect(), 1920.0f / 1080.0f, 1e-6f);
    EXPECT_EQ(camera.PixelRect(), (ViewRect{0, 0, 1920, 1080}));
}

TEST_F(CameraTest, LensSettersKeepTheProjectionFinite) {
    Camera& camera = Perspective();
    // Angles are clamped to the class limits. At 0 the tangent of the half angle is 0, and a
    // perspective projection divides by it.
    camera.SetFieldOfView(0);
    EXPECT_EQ(camera.FieldOfView(), Camera::MIN_FIELD_OF_VIEW);
    camera.SetFieldOfView(500);
    EXPECT_EQ(camera.FieldOfView(), Camera::MAX_FIELD_OF_VIEW);
    camera.SetOrthographicSize(0);
    EXPECT_GT(camera.OrthographicSize(), 0);
    // Clip planes are refused as a pair, not clamped: first far lies before near, then near is 0.
    // The defaults 0.3 and 1000 stay.
    camera.SetClipPlanes(5, 2);
    camera.SetClipPlanes(0, 10);
    EXPECT_EQ(camera.NearClip(), 0.3f);
    EXPECT_EQ(camera.FarClip(), 1000.0f);
    EXPECT_EQ(log.Count(LogSeverity::Warning, "clip planes"), 2u);
    // The rectangle is cut at the edge of the screen: starting at 0.5, only 0.5 of the asked-for 2
    // remains.
    camera.SetViewport({0.5f, 0.5f, 2, 2});
    EXPECT_EQ(camera.Viewport(), (ViewRect{0.5f, 0.5f, 0.5f, 0.5f}));
    // An empty viewport would make the aspect 0 / 0, so 1 is reported instead.
    camera.SetViewport({0, 0, 0, 0});
    EXPECT_EQ(camera.Aspect(), 1.0f);
}

}  // namespace
}  // namespace tidora
