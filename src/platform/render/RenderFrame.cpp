/*
 * Turns the state of a scene into plain lists that a backend can draw. For each camera it walks
 * the enabled mesh renderers and particle effects, filters them by layer, computes world matrices
 * and view depths, then sorts and batches the results. Items hold raw pointers to meshes and
 * materials owned elsewhere, so a frame is meant for use while those still live.
 */
#include "platform/render/RenderFrame.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"

namespace tidora {

namespace {

const Material& DefaultMaterial() {
    // Static, because render items keep its address after the pass is built.
    static const Material material;
    return material;
}

// Whether `m` keeps the handedness of what it transforms (a mirror turns windings around).
bool KeepsHandedness(const Matrix4x4& m) {
    // Determinant of the upper-left 3×3 part. A scale of (-1, 1, 1) gives -1, a mirror; (-1, -1,
    // 1) gives 1, since two flips amount to a rotation.
    const float determinant = m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) -
                              m(0, 1) * (m(1, 0) * m(2, 2) - m(1, 2) * m(2, 0)) +
                              m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
    return determinant > 0;
}

}  // namespace

CameraPass RenderFrame::BuildPass(SceneManager& scenes, Camera& camera) {
    CameraPass pass;
    pass.camera = &camera;
    pass.view = camera.WorldToCameraMatrix();
    pass.projection = camera.ProjectionMatrix();
    pass.pixels = camera.PixelRect();
    // An overlay clears only depth, so the image drawn by earlier cameras stays beneath it.
    pass.clear =
        camera.RenderType() == CameraRenderType::Overlay ? CameraClearFlags::DepthOnly : camera.ClearFlags();
    pass.background = camera.BackgroundColor();
    const bool viewKeepsHandedness = KeepsHandedness(pass.view);

    const RendererRegistry& renderers = scenes.GetEngine().Renderers();
    for (MeshRenderer* renderer : renderers.meshes.Items()) {
        const Mesh* mesh = renderer->GetMesh().get();
        if (!mesh || mesh->Indices().empty() || !camera.DrawsLayer(renderer->Object().Layer())) {
            continue;
        }
        const Transform& transform = renderer->GetTransform();
        RenderItem item;
        item.mesh = mesh;
        item.material = renderer->SharedMaterial() ? renderer->SharedMaterial().get() : &DefaultMaterial();
        item.model = Matrix4x4::TRS(transform.Position(), transform.Rotation(), transform.LossyScale());
        // Depth is taken at the centre of the bounds, as a mesh's origin may lie far from its
        // geometry.
        const Vector3 centre = item.model.MultiplyPoint3x4(mesh->BoundsCenter());
        item.depth = pass.view.MultiplyPoint3x4(centre).z;
        if (renderer->CastsBlobShadow()) {
            const Vector3 extent =
                Vector3::Scale(mesh->BoundsMax() - mesh->BoundsMin(), transform.LossyScale());
            BlobShadow shadow;
            // The absolute values keep a negative scale from lifting the disc or shrinking its
            // radius. An unscaled 1 × 2 × 1 mesh centred at y = 3 gets its disc at y = 2, with
            // radius 0.5 × 1.5 = 0.75 at the default blob scale.
            shadow.center = {centre.x, centre.y - std::abs(extent.y) * 0.5f, centre.z};
            shadow.radius =
                std::max(std::abs(extent.x), std::abs(extent.z)) * 0.5f * renderer->BlobShadowScale();
            shadow.depth = pass.view.MultiplyPoint3x4(shadow.center).z;
            pass.shadows.push_back(shadow);
        }
        const bool transparent = item.material->IsTransparent();
        // Two mirrors cancel out: if model and view both flip or both keep handedness, the
        // windings reach the camera unchanged and culling is valid. If just one flips, culling
        // would remove the front faces. Transparent meshes are left unculled because their back
        // faces can show through.
        item.cullBackFaces =
            !transparent && mesh->IsClosed() && KeepsHandedness(item.model) == viewKeepsHandedness;
        (transparent ? pass.transparent : pass.opaque).push_back(item);
    }
    for (ParticleEffect* effect : renderers.particles.Items()) {
        if (!camera.DrawsLayer(effect->Object().Layer())) {
            continue;
        }
        for (const ParticleEffect::Particle& p : effect->Particles()) {
            const float opacity = effect->Opacity(p);
            // Fading multiplies the flake's own alpha, so a colour with alpha 0.8 at opacity 0.5
            // is drawn at 0.4.
            pass.particles.push_back({p.position, effect->GetSettings().size, p.spin,
                                      p.color.WithAlpha(p.color.a * opacity),
                                      pass.view.MultiplyPoint3x4(p.position).z});
        }
    }
    const auto nearFirst = [](const auto& a, const auto& b) { return a.depth < b.depth; };
    const auto farFirst = [](const auto& a, const auto& b) { return a.depth > b.depth; };
    // Has to come before batching, since BatchOpaque ranks kinds by first appearance. Stable
    // sorting keeps items of equal depth in registry order.
    std::stable_sort(pass.opaque.begin(), pass.opaque.end(), nearFirst);
    std::stable_sort(pass.shadows.begin(), pass.shadows.end(), farFirst);
    std::stable_sort(pass.transparent.begin(), pass.transparent.end(), farFirst);
    std::stable_sort(pass.particles.begin(), pass.particles.end(), farFirst);
    // Reorders pass.opaque itself. The batches store indices into these lists, so neither list may
    // be reordered afterwards.
    pass.opaqueBatches = BatchOpaque(pass.opaque);
    pass.transparentBatches = BatchInOrder(pass.transparent);
    return pass;
}

RenderFrame RenderFrame::Build(SceneManager& scenes) {
    RenderFrame frame;
    // Lighting is worked out once per frame and shared by all passes.
    frame.lighting = DirectionalLight::For(scenes);
    for (Camera* camera : scenes.GetEngine().Cameras().DrawOrder()) {
        frame.passes.push_back(BuildPass(scenes, *camera));
    }
    return frame;
}

}  // namespace tidora
