#pragma once

#include <vector>

#include "platform/camera/Camera.h"
#include "platform/camera/Matrix4x4.h"
#include "platform/math/Color.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/RenderBatch.h"

namespace tidora {

class Material;
class Mesh;
class SceneManager;

// One mesh to draw, with its world matrix and its depth in front of the camera.
struct RenderItem {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;  // never null: a white default stands in
    Matrix4x4 model;
    float depth = 0;
    // A closed opaque mesh, not mirrored on its way to the camera: faces turned away from the
    // camera are hidden and need not be drawn.
    bool cullBackFaces = false;
};

// A soft dark disc on the ground under an object.
struct BlobShadow {
    Vector3 center;  // at the object's lowest point
    float radius = 0;
    float depth = 0;
};

// One confetti flake, facing the camera.
struct ParticleSprite {
    Vector3 position;
    float size = 0;
    float spin = 0;
    Color color;
    float depth = 0;
};

// What one camera draws this frame, in drawing order: opaque meshes, then blob shadows,
// transparent meshes and confetti, each farthest first. Opaque meshes are grouped by mesh and
// texture, each group nearest first and the groups by their nearest mesh (cheap depth rejection
// with few draws); the batches say which neighbours one instanced draw can make.
struct CameraPass {
    Camera* camera = nullptr;
    Matrix4x4 view;
    Matrix4x4 projection;
    ViewRect pixels;
    CameraClearFlags clear = CameraClearFlags::SolidColor;
    Color background;
    std::vector<RenderItem> opaque;
    std::vector<BlobShadow> shadows;
    std::vector<RenderItem> transparent;
    std::vector<ParticleSprite> particles;
    std::vector<RenderBatch> opaqueBatches;       // ranges of `opaque`
    std::vector<RenderBatch> transparentBatches;  // ranges of `transparent`
};

// Everything the scene asks to draw this frame, device-free, so that culling and ordering can be
// tested headless and every GPU backend draws the same thing.
struct RenderFrame {
    std::vector<CameraPass> passes;  // base cameras by depth, each followed by its overlay stack
    DirectionalLight::Lighting lighting;

    static RenderFrame Build(SceneManager& scenes);
    static CameraPass BuildPass(SceneManager& scenes, Camera& camera);
};

}  // namespace tidora
