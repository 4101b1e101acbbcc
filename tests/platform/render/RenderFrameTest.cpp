/*
 * Tests RenderFrame::Build, which turns the scene into one pass per camera, each with sorted
 * opaque and transparent items, batches, blob shadows and particles. The fixture puts its cameras
 * at z = -10 and its meshes at z = 0 or beyond, so a larger z means farther away. Batches refer to
 * the sorted item lists by a first index and a count. The tests tell items apart by material
 * pointer, which works because AddMesh gives each renderer a material of its own.
 */
#include "platform/render/RenderFrame.h"

#include <gtest/gtest.h>

#include "platform/camera/Screen.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/scene/SceneManager.h"
#include "support/TestEngine.h"

namespace tidora {
namespace {

// A bit position in the culling mask: layer 5 is the bit 1 << 5 = 32.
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
        // A separate material for each renderer, even with equal colours; Names() and the layer
        // test identify objects by it.
        auto& renderer = object.AddComponent<MeshRenderer>(mesh, std::make_shared<Material>(color));
        return renderer;
    }
    // Lists object names in item order by matching material pointers. Renderers must not share a
    // material, or one item would give several names, and materials must be edited before the
    // frame is built, since an edit may put a copy in place. An item without a match is left out.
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

    // A member initializer, so the screen has its size before the constructor body makes the scene
    // and before a test adds a camera.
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
    // White is fully opaque, so the flag alone must move this cube to the blended list. Measured
    // from z = -10, the order there is FarGlass at about 16, Flagged at 14 and NearGlass at 12.
    flagged.EditMaterial().SetTransparent(true);

    const RenderFrame frame = RenderFrame::Build(scenes);
    ASSERT_EQ(frame.passes.size(), 1u);
    const std::vector<MeshRenderer*> all{&farSolid, &nearSolid, &nearGlass, &farGlass, &flagged};
    EXPECT_EQ(Names(frame.passes[0].opaque, all), (std::vector<std::string>{"NearSolid", "FarSolid"}));
    EXPECT_EQ(Names(frame.passes[0].transparent, all),
              (std::vector<std::string>{"FarGlass", "Flagged", "NearGlass"}));
}

TEST_F(RenderFrameTest, OpaqueMeshesBatchByMeshTextureAndCullingNearestBatchFirst) {
    AddCamera("Camera", {0, 0, -10});
    const auto other = Mesh::RoundedBox({1, 1, 1}, 0.2f);
    const auto open = Mesh::Quad();
    const auto place = [&](const char* name, std::shared_ptr<Mesh> shape, float z) -> MeshRenderer& {
        MeshRenderer& renderer = AddMesh(name, {0, 0, z}, Color::White());
        // AddMesh has already assigned the cube; this swaps in the wanted shape and leaves the
        // material alone.
        renderer.SetMesh(std::move(shape));
        return renderer;
    };
    auto& cubeFar = place("CubeFar", mesh, 9);
    auto& otherFar = place("OtherFar", other, 7);
    auto& cubeNear = place("CubeNear", mesh, 1);
    auto& otherNear = place("OtherNear", other, 3);
    auto& textured = place("Textured", mesh, 2);
    // The same mesh as the cubes, but another texture, so it cannot join their batch.
    textured.EditMaterial().SetTexture("milk");
    auto& mirrored = place("Mirrored", mesh, 4);
    // A negative scale reverses the winding, and culling back faces would then remove the outside.
    // The mirrored cube therefore needs its own batch with culling off.
    mirrored.GetTransform().SetLocalScale({-1, 1, 1});
    auto& quad = place("Quad", open, 5);

    const CameraPass pass = RenderFrame::Build(scenes).passes.at(0);
    const std::vector<MeshRenderer*> all{&cubeFar,  &otherFar, &cubeNear, &otherNear,
                                         &textured, &mirrored, &quad};
    // A batch takes its place from its nearest item: cubes at z = 1, textured at 2, rounded boxes
    // at 3, mirrored at 4, quad at 5. CubeFar at z = 9 is thus drawn before Textured at z = 2,
    // because it belongs to CubeNear's batch.
    EXPECT_EQ(Names(pass.opaque, all),
              (std::vector<std::string>{"CubeNear", "CubeFar", "Textured", "OtherNear", "OtherFar",
                                        "Mirrored", "Quad"}));
    struct Expected {
        const Mesh* mesh;
        size_t first, count;
        bool cull;
    };
    // The batches cover the item list without gaps: 0 + 2 = 2, 2 + 1 = 3, 3 + 2 = 5, 5 + 1 = 6,
    // and the last one ends at 7, the number of items. The open quad is not culled because both
    // its sides can be seen.
    const Expected expected[] = {{mesh.get(), 0, 2, true},
                                 {mesh.get(), 2, 1, true},
                                 {other.get(), 3, 2, true},
                                 {mesh.get(), 5, 1, false},
                                 {open.get(), 6, 1, false}};
    ASSERT_EQ(pass.opaqueBatches.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(pass.opaqueBatches[i].mesh, expected[i].mesh) << "batch " << i;
        EXPECT_EQ(pass.opaqueBatches[i].first, expected[i].first) << "batch " << i;
        EXPECT_EQ(pass.opaqueBatches[i].count, expected[i].count) << "batch " << i;
        EXPECT_EQ(pass.opaqueBatches[i].cullBackFaces, expected[i].cull) << "batch " << i;
    }
    EXPECT_EQ(*pass.opaqueBatches[1].texture, "milk");
}

TEST_F(RenderFrameTest, BlendedMeshesBatchOnlyWithTheirNeighboursAndKeepTheirBackFaces) {
    AddCamera("Camera", {0, 0, -10});
    const auto cup = Mesh::Cylinder();
    const Color glass = Color::White().WithAlpha(0.3f);
    AddMesh("CubeFar", {0, 0, 8}, glass);
    AddMesh("CubeMiddle", {0, 0, 7}, glass);
    AddMesh("Cup", {0, 0, 6}, glass).SetMesh(cup);
    AddMesh("CubeNear", {0, 0, 5}, glass);

    const CameraPass pass = RenderFrame::Build(scenes).passes.at(0);
    // Blending needs the order from far to near, so only adjacent items may merge. The cubes at z
    // = 8 and 7 form one batch although their material objects differ; the cup at 6 separates them
    // from the cube at 5, which starts a third batch at index 3.
    ASSERT_EQ(pass.transparentBatches.size(), 3u);
    EXPECT_EQ(pass.transparentBatches[0].count, 2u);
    EXPECT_EQ(pass.transparentBatches[1].mesh, cup.get());
    EXPECT_EQ(pass.transparentBatches[2].first, 3u);
    for (const RenderBatch& batch : pass.transparentBatches) {
        EXPECT_FALSE(batch.cullBackFaces) << "the far side of a glass shows through its front";
    }
}

TEST_F(RenderFrameTest, EachCameraDrawsOnlyItsLayersAndOverlaysFollowTheirBase) {
    Camera& game = AddCamera("Game", {0, 0, -10});
    // This mask has every bit except the UI layer's, and the overlay's mask has just that bit, so
    // no mesh falls to both cameras.
    game.SetCullingMask(Camera::EVERYTHING & ~(1u << UI_LAYER));
    Camera& ui = AddCamera("Ui", {0, 0, -10});
    ui.SetRenderType(CameraRenderType::Overlay);
    ui.SetCullingMask(1u << UI_LAYER);
    ui.SetClearFlags(CameraClearFlags::SolidColor);  // an overlay never clears the base's picture
    ASSERT_TRUE(game.AddToStack(ui));
    AddMesh("Item", {0, 0, 0}, Color::White());
    AddMesh("Badge", {0, 0, 0}, Color::White(), UI_LAYER);
    // Neither an inactive object without a renderer nor one with a mesh may add an item, which
    // leaves Item alone in the base pass.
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
    // A unit cube at scale 2 reaches 1 unit from its centre; that half width times the shadow
    // scale is the radius.
    EXPECT_NEAR(shadow.radius, 1 * item.BlobShadowScale(), 1e-4f);
}

TEST_F(RenderFrameTest, EditingASharedMaterialCopiesItForThatRendererOnly) {
    auto shared = std::make_shared<Material>(Color::White());
    MeshRenderer& a = AddMesh("A", {}, Color::White());
    MeshRenderer& b = AddMesh("B", {}, Color::White());
    a.SetSharedMaterial(shared);
    b.SetSharedMaterial(shared);
    a.EditMaterial().SetColor(Color::Black());
    // The second edit must reach the copy made by the first, since black and the shine of 0.8 are
    // both expected on it.
    a.EditMaterial().SetFloat(Material::SHINE, 0.8f);
    EXPECT_EQ(shared->GetColor(), Color::White());
    EXPECT_EQ(b.SharedMaterial(), shared);
    EXPECT_EQ(a.SharedMaterial()->GetColor(), Color::Black());
    EXPECT_FLOAT_EQ(a.SharedMaterial()->GetFloat(Material::SHINE), 0.8f);
    // The shared material was not given a shine, so the fallback passed as the second argument
    // comes back.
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
        // Comparing neighbours is enough to prove the order is farthest first; equal depths are
        // allowed.
        EXPECT_GE(frame.passes[0].particles[i - 1].depth, frame.passes[0].particles[i].depth);
    }
    // The burst is still in flight, so only the camera's empty mask can clear the list.
    camera.SetCullingMask(0);
    EXPECT_TRUE(RenderFrame::Build(scenes).passes[0].particles.empty());
}

}  // namespace
}  // namespace tidora
