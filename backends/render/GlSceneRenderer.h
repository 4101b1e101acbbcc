#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "backends/render/GlProgram.h"
#include "backends/render/GlTextureCache.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderFrame.h"

namespace tidora {

// Draws the camera passes of a render frame: lit meshes (one directional light, ambient fill,
// a shine highlight and a rim for glasses), blob shadows, transparent meshes and confetti.
//
// Every batch of the pass is one instanced draw: each instance brings its matrices, colour and
// surface values as vertex attributes, so a shelf of identical items costs one call to the driver
// whatever their materials.
class GlSceneRenderer {
public:
    explicit GlSceneRenderer(GlTextureCache& textures);
    ~GlSceneRenderer();
    GlSceneRenderer(const GlSceneRenderer&) = delete;
    GlSceneRenderer& operator=(const GlSceneRenderer&) = delete;

    bool IsValid() const { return m_program.IsValid(); }
    // Draw one pass into the viewport of its camera, in two steps so that the sky can fill what
    // the opaque meshes left uncovered before anything blends over it (clearing is the caller's
    // job): first the opaque meshes, then blob shadows, blended meshes and confetti.
    void DrawOpaque(const CameraPass& pass, const DirectionalLight::Lighting& lighting);
    void DrawBlended(const CameraPass& pass);
    // Meshes whose renderers are gone are released every so many frames.
    void ReleaseUnused();

private:
    // What one drawn copy of a mesh needs, laid out as the shader's per-instance attributes.
    struct Instance {
        float model[16];   // columns
        float normal[9];   // columns of the normal matrix
        float color[4];    // premultiplied later, in the shader
        float surface[4];  // shine, rim, mode, unused
    };
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei count = 0;
        uint64_t version = 0;
        uint64_t lastUsed = 0;
    };
    GpuMesh& Upload(const Mesh& mesh);
    void AddInstance(const Matrix4x4& model, Color color, float shine, float rim, int mode);
    void AddItems(const std::vector<RenderItem>& items);
    // Draws `count` instances from `first` of the uploaded instances with one mesh and texture.
    void DrawInstances(const Mesh& mesh, const std::string* texture, size_t first, size_t count);

    GlTextureCache& m_textures;
    GlProgram m_program;
    std::unordered_map<uint64_t, GpuMesh> m_meshes;
    std::shared_ptr<Mesh> m_quad;
    std::shared_ptr<Mesh> m_ground;
    GLuint m_white = 0;
    GLuint m_instanceBuffer = 0;
    std::vector<Instance> m_instances;  // of the pass being drawn
    size_t m_shadowsStart = 0, m_transparentStart = 0, m_particlesStart = 0;
    uint64_t m_frame = 0;
};

}  // namespace tidora
