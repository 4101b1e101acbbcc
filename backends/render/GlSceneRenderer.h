#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "backends/render/GlProgram.h"
#include "backends/render/GlTextureCache.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderFrame.h"

namespace tidora {

// Draws the camera passes of a render frame: lit meshes (one directional light, ambient fill,
// a shine highlight and a rim for glasses), blob shadows, transparent meshes and confetti.
class GlSceneRenderer {
public:
    explicit GlSceneRenderer(GlTextureCache& textures);
    ~GlSceneRenderer();
    GlSceneRenderer(const GlSceneRenderer&) = delete;
    GlSceneRenderer& operator=(const GlSceneRenderer&) = delete;

    bool IsValid() const { return m_program.IsValid(); }
    // Draws one pass into the viewport of its camera (clearing is the caller's job).
    void Draw(const CameraPass& pass, const DirectionalLight::Lighting& lighting);
    // Meshes whose renderers are gone are released every so many frames.
    void ReleaseUnused();

private:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei count = 0;
        uint64_t version = 0;
        uint64_t lastUsed = 0;
    };
    GpuMesh& Upload(const Mesh& mesh);
    void DrawItem(const RenderItem& item, int mode);

    GlTextureCache& m_textures;
    GlProgram m_program;
    std::unordered_map<uint64_t, GpuMesh> m_meshes;
    std::shared_ptr<Mesh> m_quad;
    std::shared_ptr<Mesh> m_ground;
    GLuint m_white = 0;
    uint64_t m_frame = 0;
};

}  // namespace tidora
