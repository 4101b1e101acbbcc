#include "platform/render/RenderFrame.h"

#include <gtest/gtest.h>

#include "platform/camera/Screen.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/scene/SceneManager.h"
#include "support/TestEngine.h"

namespace tidora {
namespace {

constexpr int UI_LAYER = 5;

class RenderFrameTest : public test::EngineTest {
protected:
    RenderFrameTest() { scenes.CreateScene("Test"); }

    Camera& AddCamera(const char* name, Vector3 position) {
        SceneObject& object = scenes.CreateObject(name);
        object.GetTransform().SetPosition(position);
        return object.AddComponent<Camera>();
    }
    MeshRenderer& AddMesh(const char* name, Vector3 position, Color color, int layer = 0) {
        SceneObject& object = scenes.CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.SetLayer(layer);
        auto& renderer = object.AddComponent<MeshRenderer>(mesh, std::make_shared<Material>(color));
        return renderer;
    }
    static std::vector<std::string> Names(const std::vector<RenderItem>& items,
                                          const std::vector<MeshRenderer*>& renderers) {
        std::vector<std::string> names;
        for (const RenderItem& item : items) {
            for (MeshRenderer* r : renderers) {
                if (r->SharedMaterial().get() == item.material) {
                    names.push_back(r->Object().Name());
                }
            }
        }
        return names;
    }

    Screen& screen = test::SizedScreen(engine.GetScreen(), 540, 960);
    std::shared_ptr<Mesh> mesh = Mesh::Cube();
};

TEST_F(RenderFrameTest, OpaqueNearestFirstTransparentFarthestFirst) {
    AddCamera("Camera", {0, 0, -10});
    auto& farSolid = AddMesh("FarSolid", {0, 0, 8}, Color::White());
    auto& nearSolid = AddMesh("NearSolid", {0, 0, 1}, Color::White());
    auto& nearGlass = AddMesh("NearGlass", {0, 0, 2}, Color::White().WithAlpha(0.4f));
    auto& farGlass = AddMesh("FarGlass", {1, 0, 6}, Color::White().WithAlpha(0.4f));
    auto& flagged = AddMesh("Flagged", {0, 0, 4}, Color::White());
    flagged.EditMaterial().SetTransparent(true);

    const RenderFrame frame = RenderFrame::Build(scenes);
    ASSERT_EQ(frame.passes.size(), 1u);
    const std::vector<MeshRenderer*> all{&farSolid, &nearSolid, &nearGlass, &farGlass, &flagged};
    EXPECT_EQ(Names(frame.passes[0].opaque, all), (std::vector<std::string>{"NearSolid", "FarSolid"}));
    EXPECT_EQ(Names(frame.passes[0].transparent, all),
              (std::vector<std::string>{"FarGlass", "Flagged", "NearGlass"}));
}

TEST_F(RenderFrameTest, EachCameraDrawsOnlyItsLayersAndOverlaysFollowTheirBase) {
    Camera& game = AddCamera("Game", {0, 0, -10});
    game.SetCullingMask(Camera::EVERYTHING & ~(1u << UI_LAYER));
    Camera& ui = AddCamera("Ui", {0, 0, -10});
    ui.SetRenderType(CameraRenderType::Overlay);
    ui.SetCullingMask(1u << UI_LAYER);
    ui.SetClearFlags(CameraClearFlags::SolidColor);  // an overlay never clears the base's picture
    ASSERT_TRUE(game.AddToStack(ui));
    AddMesh("Item", {0, 0, 0}, Color::White());
    AddMesh("Badge", {0, 0, 0}, Color::White(), UI_LAYER);
    scenes.CreateObject("Hidden").SetActive(false);
    MeshRenderer& inactive = AddMesh("Inactive", {0, 0, 0}, Color::White());
    inactive.Object().SetActive(false);

    const RenderFrame frame = RenderFrame::Build(scenes);
    ASSERT_EQ(frame.passes.size(), 2u);
    EXPECT_EQ(frame.passes[0].camera, &game);
    EXPECT_EQ(frame.passes[1].camera, &ui);
    EXPECT_EQ(frame.passes[1].clear, CameraClearFlags::DepthOnly);
    ASSERT_EQ(frame.passes[0].opaque.size(), 1u);
    ASSERT_EQ(frame.passes[1].opaque.size(), 1u);
    EXPECT_NE(frame.passes[0].opaque[0].material, frame.passes[1].opaque[0].material);
}

TEST_F(RenderFrameTest, BlobShadowSitsUnderTheObjectAndScalesWithIt) {
    AddCamera("Camera", {0, 0, -10});
    MeshRenderer& item = AddMesh("Item", {2, 1, 0}, Color::White());
    item.GetTransform().SetLocalScale({2, 2, 2});
    item.SetCastsBlobShadow(true);
    AddMesh("NoShadow", {0, 0, 0}, Color::White());

    const RenderFrame frame = RenderFrame::Build(scenes);
    ASSERT_EQ(frame.passes[0].shadows.size(), 1u);
    const BlobShadow& shadow = frame.passes[0].shadows[0];
    EXPECT_NEAR(shadow.center.x, 2, 1e-4f);
    EXPECT_NEAR(shadow.center.y, 0, 1e-4f);  // the bottom of a 2-unit cube centred at y = 1
    EXPECT_NEAR(shadow.radius, 1 * item.BlobShadowScale(), 1e-4f);
}

TEST_F(RenderFrameTest, EditingASharedMaterialCopiesItForThatRendererOnly) {
    auto shared = std::make_shared<Material>(Color::White());
    MeshRenderer& a = AddMesh("A", {}, Color::White());
    MeshRenderer& b = AddMesh("B", {}, Color::White());
    a.SetSharedMaterial(shared);
    b.SetSharedMaterial(shared);
    a.EditMaterial().SetColor(Color::Black());
    a.EditMaterial().SetFloat(Material::SHINE, 0.8f);
    EXPECT_EQ(shared->GetColor(), Color::White());
    EXPECT_EQ(b.SharedMaterial(), shared);
    EXPECT_EQ(a.SharedMaterial()->GetColor(), Color::Black());
    EXPECT_FLOAT_EQ(a.SharedMaterial()->GetFloat(Material::SHINE), 0.8f);
    EXPECT_FLOAT_EQ(b.SharedMaterial()->GetFloat(Material::SHINE, 0.1f), 0.1f);
}

}  // namespace
}  // namespace tidora

namespace tidora {
namespace {

TEST_F(RenderFrameTest, ConfettiInFlightIsDrawnByTheCamerasOfItsLayer) {
    Camera& camera = AddCamera("Camera", {0, 0, -10});
    SceneObject& object = scenes.CreateObject("Confetti");
    auto& confetti = object.AddComponent<ParticleEffect>();
    confetti.Play();
    Frames(5);
    RenderFrame frame = RenderFrame::Build(scenes);
    ASSERT_EQ(frame.passes[0].particles.size(), confetti.Particles().size());
    for (size_t i = 1; i < frame.passes[0].particles.size(); ++i) {
        EXPECT_GE(frame.passes[0].particles[i - 1].depth, frame.passes[0].particles[i].depth);
    }
    camera.SetCullingMask(0);
    EXPECT_TRUE(RenderFrame::Build(scenes).passes[0].particles.empty());
}

}  // namespace
}  // namespace tidora
