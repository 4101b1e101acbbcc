#include "backends/render/GlSceneRenderer.h"

#include <cmath>
#include <vector>

#include "platform/render/Material.h"

namespace tidora {

namespace {

enum Mode { LIT = 0, BLOB = 1, UNLIT = 2 };

const char* VERTEX = R"(
in vec3 aPos;
in vec3 aNormal;
in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(uNormalMatrix) * aNormal;
    vUv = aUv;
    gl_Position = uViewProjection * world;
}
)";

const char* FRAGMENT = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform int uMode;
uniform vec4 uColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform float uShine;
uniform float uRim;
uniform sampler2D uTexture;
layout(location = 0) out vec4 oColor;
void main() {
    if (uMode == 1) {
        // A soft disc: dark in the middle, fading to nothing at the rim.
        float r = length(vUv * 2.0 - 1.0);
        float a = uColor.a * (1.0 - smoothstep(0.4, 1.0, r));
        oColor = vec4(uColor.rgb * a, a);
        return;
    }
    vec4 base = uColor * texture(uTexture, vUv);
    if (uMode == 2) {
        oColor = vec4(base.rgb * base.a, base.a);
        return;
    }
    vec3 n = normalize(vNormal);
    vec3 toLight = -uLightDirection;
    vec3 toEye = normalize(uEye - vWorld);
    // Wrapped diffuse keeps the shaded side soft, as under morning light.
    float diffuse = clamp(dot(n, toLight) * 0.75 + 0.25, 0.0, 1.0);
    vec3 halfway = normalize(toLight + toEye);
    float specular = uShine * pow(max(dot(n, halfway), 0.0), mix(8.0, 64.0, uShine));
    float rim = uRim * pow(1.0 - max(dot(n, toEye), 0.0), 3.0);
    vec3 rgb = base.rgb * (uAmbient + uLightColor * diffuse) + uLightColor * specular + vec3(rim);
    float a = clamp(base.a + rim * 0.5, 0.0, 1.0);
    oColor = vec4(rgb * a, a);
}
)";

void UploadMatrix(GLint location, const Matrix4x4& m) {
    // Ours are stored by rows; GL wants columns.
    const Matrix4x4 t = m.Transposed();
    float values[16];
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            values[c * 4 + r] = t.m[c][r];
        }
    }
    glUniformMatrix4fv(location, 1, GL_FALSE, values);
}

}  // namespace

GlSceneRenderer::GlSceneRenderer(GlTextureCache& textures)
    : m_textures(textures), m_quad(Mesh::Quad()), m_ground(Mesh::Plane(1, 1)) {
    m_program.Build("mesh", VERTEX, FRAGMENT, {"aPos", "aNormal", "aUv"});
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &m_white);
    glBindTexture(GL_TEXTURE_2D, m_white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlSceneRenderer::~GlSceneRenderer() {
    for (auto& [id, mesh] : m_meshes) {
        glDeleteBuffers(1, &mesh.vbo);
        glDeleteBuffers(1, &mesh.ibo);
        glDeleteVertexArrays(1, &mesh.vao);
    }
    glDeleteTextures(1, &m_white);
}

GlSceneRenderer::GpuMesh& GlSceneRenderer::Upload(const Mesh& mesh) {
    GpuMesh& gpu = m_meshes[mesh.Id()];
    gpu.lastUsed = m_frame;
    if (gpu.version == mesh.Version()) {
        return gpu;
    }
    if (gpu.vao == 0) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ibo);
    }
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Vertices().size() * sizeof(MeshVertex)),
                 mesh.Vertices().data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(uint32_t)),
                 mesh.Indices().data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(MeshVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    glBindVertexArray(0);
    gpu.count = static_cast<GLsizei>(mesh.Indices().size());
    gpu.version = mesh.Version();
    return gpu;
}

void GlSceneRenderer::DrawItem(const RenderItem& item, int mode) {
    const Material& material = *item.material;
    const bool unlit = material.GetFloat(Material::UNLIT) > 0.5f;
    glUniform1i(m_program.Uniform("uMode"), mode == LIT && unlit ? UNLIT : mode);
    const Color c = material.GetColor();
    glUniform4f(m_program.Uniform("uColor"), c.r, c.g, c.b, c.a);
    glUniform1f(m_program.Uniform("uShine"), material.GetFloat(Material::SHINE));
    glUniform1f(m_program.Uniform("uRim"), material.GetFloat(Material::RIM));
    const GlTextureCache::Texture* texture = m_textures.Find(material.Texture());
    glBindTexture(GL_TEXTURE_2D, texture ? texture->id : m_white);
    UploadMatrix(m_program.Uniform("uModel"), item.model);
    UploadMatrix(m_program.Uniform("uNormalMatrix"), item.model.Inverse().Transposed());
    const GpuMesh& gpu = Upload(*item.mesh);
    glBindVertexArray(gpu.vao);
    glDrawElements(GL_TRIANGLES, gpu.count, GL_UNSIGNED_INT, nullptr);
}

void GlSceneRenderer::Draw(const CameraPass& pass, const DirectionalLight::Lighting& lighting) {
    if (!IsValid()) {
        return;
    }
    ++m_frame;
    m_program.Use();
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(m_program.Uniform("uTexture"), 0);
    UploadMatrix(m_program.Uniform("uViewProjection"), pass.projection * pass.view);
    const Vector3 eye = pass.view.Inverse().MultiplyPoint3x4(Vector3::Zero());
    glUniform3f(m_program.Uniform("uEye"), eye.x, eye.y, eye.z);
    glUniform3f(m_program.Uniform("uLightDirection"), lighting.direction.x, lighting.direction.y,
                lighting.direction.z);
    glUniform3f(m_program.Uniform("uLightColor"), lighting.color.r * lighting.intensity,
                lighting.color.g * lighting.intensity, lighting.color.b * lighting.intensity);
    glUniform3f(m_program.Uniform("uAmbient"), lighting.ambient.r, lighting.ambient.g, lighting.ambient.b);

    // The camera space is left-handed (z forward), so faces are not culled by winding.
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    for (const RenderItem& item : pass.opaque) {
        DrawItem(item, LIT);
    }

    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    Material shadowMaterial(Color{0.22f, 0.16f, 0.12f, 0.35f});
    for (const BlobShadow& shadow : pass.shadows) {
        RenderItem item;
        item.mesh = m_ground.get();
        item.material = &shadowMaterial;
        item.model = Matrix4x4::TRS(shadow.center + Vector3{0, 0.002f, 0}, Quaternion::Identity(),
                                    {shadow.radius * 2, 1, shadow.radius * 2});
        DrawItem(item, BLOB);
    }
    for (const RenderItem& item : pass.transparent) {
        DrawItem(item, LIT);
    }
    if (!pass.particles.empty() && pass.camera) {
        const Quaternion facing = pass.camera->GetTransform().Rotation();
        Material flake;
        flake.SetFloat(Material::UNLIT, 1);
        for (const ParticleSprite& sprite : pass.particles) {
            flake.SetColor(sprite.color);
            RenderItem item;
            item.mesh = m_quad.get();
            item.material = &flake;
            const Quaternion spin = Quaternion::AngleAxis(sprite.spin * 57.29578f, Vector3::Forward());
            item.model = Matrix4x4::TRS(sprite.position, facing * spin, {sprite.size, sprite.size * 0.6f, 1});
            DrawItem(item, UNLIT);
        }
    }
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

void GlSceneRenderer::ReleaseUnused() {
    for (auto it = m_meshes.begin(); it != m_meshes.end();) {
        if (m_frame - it->second.lastUsed > 300) {
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            glDeleteVertexArrays(1, &it->second.vao);
            it = m_meshes.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace tidora
