/*
 * Draws the meshes, blob shadows and particles of a camera pass with one shader program and
 * instancing. DrawOpaque gathers the instances of the pass in m_instances, uploads them once, sets
 * the uniforms and draws the opaque batches; DrawBlended then draws the remaining ranges from the
 * same buffer, so it must follow DrawOpaque for the same pass. Upload keeps a GPU copy of each
 * mesh by id and refreshes it when the version changes, and ReleaseUnused drops copies that have
 * not been drawn for a while.
 */
#include "backends/render/GlSceneRenderer.h"

#include <cmath>
#include <cstddef>

#include "platform/render/Material.h"

namespace tidora {

namespace {

// The fragment shader compares against these same numbers. The mode reaches it as a float, which
// it rounds by adding 0.5 before the cut to int.
enum Mode { LIT = 0, BLOB = 1, UNLIT = 2 };

// Attribute locations: the mesh's vertex, then the instance's columns and values.
enum Attribute : GLuint {
    // These numbers must match the order of names passed to Build, where aPos gets 0 and aSurface
    // 11.
    POSITION = 0,
    NORMAL = 1,
    UV = 2,
    MODEL_COLUMN = 3,   // four of them
    NORMAL_COLUMN = 7,  // three of them
    COLOR = 10,
    SURFACE = 11,
};

const char* VERTEX = R"(
in vec3 aPos;
in vec3 aNormal;
in vec2 aUv;
in vec4 aModel0;
in vec4 aModel1;
in vec4 aModel2;
in vec4 aModel3;
in vec3 aNormal0;
in vec3 aNormal1;
in vec3 aNormal2;
in vec4 aColor;
in vec4 aSurface;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
flat out vec4 vColor;
flat out vec4 vSurface;
void main() {
    vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPos, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(aNormal0, aNormal1, aNormal2) * aNormal;
    vUv = aUv;
    vColor = aColor;
    vSurface = aSurface;
    gl_Position = uViewProjection * world;
}
)";

const char* FRAGMENT = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
flat in vec4 vColor;
flat in vec4 vSurface;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform sampler2D uTexture;
layout(location = 0) out vec4 oColor;
void main() {
    int mode = int(vSurface.z + 0.5);
    if (mode == 1) {
        // A soft disc: dark in the middle, fading to nothing at the rim.
        float r = length(vUv * 2.0 - 1.0);
        float a = vColor.a * (1.0 - smoothstep(0.4, 1.0, r));
        oColor = vec4(vColor.rgb * a, a);
        return;
    }
    vec4 base = vColor * texture(uTexture, vUv);
    if (mode == 2) {
        oColor = vec4(base.rgb * base.a, base.a);
        return;
    }
    float shine = vSurface.x;
    vec3 n = normalize(vNormal);
    vec3 toLight = -uLightDirection;
    vec3 toEye = normalize(uEye - vWorld);
    // Wrapped diffuse keeps the shaded side soft, as under morning light.
    float diffuse = clamp(dot(n, toLight) * 0.75 + 0.25, 0.0, 1.0);
    vec3 halfway = normalize(toLight + toEye);
    float specular = shine * pow(max(dot(n, halfway), 0.0), mix(8.0, 64.0, shine));
    float rim = vSurface.y * pow(1.0 - max(dot(n, toEye), 0.0), 3.0);
    vec3 rgb = base.rgb * (uAmbient + uLightColor * diffuse) + uLightColor * specular + vec3(rim);
    float a = clamp(base.a + rim * 0.5, 0.0, 1.0);
    oColor = vec4(rgb * a, a);
}
)";

// Ours are stored by rows; GL wants columns.
void StoreColumns(const Matrix4x4& m, float* columns, int size) {
    // The element in row 1, column 2 of a 4x4 matrix lands at 2 * 4 + 1 = 9. Size 3 takes only the
    // upper left part, which drops translation.
    for (int c = 0; c < size; ++c) {
        for (int r = 0; r < size; ++r) {
            columns[c * size + r] = m.m[r][c];
        }
    }
}

void UploadMatrix(GLint location, const Matrix4x4& m) {
    float values[16];
    StoreColumns(m, values, 4);
    glUniformMatrix4fv(location, 1, GL_FALSE, values);
}

void* Offset(size_t bytes) {
    return reinterpret_cast<void*>(bytes);
}

}  // namespace

GlSceneRenderer::GlSceneRenderer(GlTextureCache& textures)
    : m_textures(textures), m_quad(Mesh::Quad()), m_ground(Mesh::Plane(1, 1)) {
    m_program.Build("mesh", VERTEX, FRAGMENT,
                    {"aPos", "aNormal", "aUv", "aModel0", "aModel1", "aModel2", "aModel3", "aNormal0",
                     "aNormal1", "aNormal2", "aColor", "aSurface"});
    // Bound for draws without a texture: sampling gives 1 in every channel, so the shader's
    // product is the instance colour alone.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &m_white);
    glBindTexture(GL_TEXTURE_2D, m_white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenBuffers(1, &m_instanceBuffer);
}

GlSceneRenderer::~GlSceneRenderer() {
    for (auto& [id, mesh] : m_meshes) {
        glDeleteBuffers(1, &mesh.vbo);
        glDeleteBuffers(1, &mesh.ibo);
        glDeleteVertexArrays(1, &mesh.vao);
    }
    glDeleteBuffers(1, &m_instanceBuffer);
    glDeleteTextures(1, &m_white);
}

GlSceneRenderer::GpuMesh& GlSceneRenderer::Upload(const Mesh& mesh) {
    GpuMesh& gpu = m_meshes[mesh.Id()];
    // Marked before the early return, so that a mesh drawn often but never changed does not age in
    // ReleaseUnused.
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
    // The element buffer binding is stored in the bound vertex array, so the array must be bound
    // first; the draw call then finds its indices through it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(uint32_t)),
                 mesh.Indices().data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(MeshVertex);
    glEnableVertexAttribArray(POSITION);
    glVertexAttribPointer(POSITION, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(NORMAL);
    glVertexAttribPointer(NORMAL, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(UV);
    glVertexAttribPointer(UV, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, uv)));
    // The per-instance attributes advance once per drawn copy; their pointers are set per draw.
    for (GLuint location = MODEL_COLUMN; location <= SURFACE; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
    glBindVertexArray(0);
    gpu.count = static_cast<GLsizei>(mesh.Indices().size());
    gpu.version = mesh.Version();
    return gpu;
}

void GlSceneRenderer::AddInstance(const Matrix4x4& model, Color color, float shine, float rim, int mode) {
    Instance& instance = m_instances.emplace_back();
    StoreColumns(model, instance.model, 4);
    // The inverse transpose keeps normals perpendicular to surfaces under uneven scale: stretching
    // x by 2 multiplies a normal's x by 0.5. The shader restores the length.
    const Matrix4x4 normal = model.Inverse().Transposed();
    StoreColumns(normal, instance.normal, 3);
    instance.color[0] = color.r;
    instance.color[1] = color.g;
    instance.color[2] = color.b;
    instance.color[3] = color.a;
    instance.surface[0] = shine;
    instance.surface[1] = rim;
    instance.surface[2] = static_cast<float>(mode);
    instance.surface[3] = 0;
}

// Appends in list order, one instance per item, because the batches address instances by their
// position in this list.
void GlSceneRenderer::AddItems(const std::vector<RenderItem>& items) {
    for (const RenderItem& item : items) {
        const Material& material = *item.material;
        const bool unlit = material.GetFloat(Material::UNLIT) > 0.5f;
        AddInstance(item.model, material.GetColor(), material.GetFloat(Material::SHINE),
                    material.GetFloat(Material::RIM), unlit ? UNLIT : LIT);
    }
}

void GlSceneRenderer::DrawInstances(const Mesh& mesh, const std::string* texture, size_t first,
                                    size_t count) {
    if (count == 0) {
        return;
    }
    const GlTextureCache::Texture* found = texture ? m_textures.Find(*texture) : nullptr;
    glBindTexture(GL_TEXTURE_2D, found ? found->id : m_white);
    // Upload may change both the vertex array and the array buffer binding, so the two are bound
    // after it; glVertexAttribPointer records the array buffer bound at the moment of the call.
    const GpuMesh& gpu = Upload(mesh);
    glBindVertexArray(gpu.vao);
    // Without a base instance in the ES 3.0 subset, the batch's range is where the pointers start.
    glBindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer);
    const GLsizei stride = sizeof(Instance);
    const size_t base = first * sizeof(Instance);
    for (GLuint column = 0; column < 4; ++column) {
        glVertexAttribPointer(MODEL_COLUMN + column, 4, GL_FLOAT, GL_FALSE, stride,
                              Offset(base + offsetof(Instance, model) + column * 4 * sizeof(float)));
    }
    for (GLuint column = 0; column < 3; ++column) {
        glVertexAttribPointer(NORMAL_COLUMN + column, 3, GL_FLOAT, GL_FALSE, stride,
                              Offset(base + offsetof(Instance, normal) + column * 3 * sizeof(float)));
    }
    glVertexAttribPointer(COLOR, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(Instance, color)));
    glVertexAttribPointer(SURFACE, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(Instance, surface)));
    glDrawElementsInstanced(GL_TRIANGLES, gpu.count, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
}

void GlSceneRenderer::DrawOpaque(const CameraPass& pass, const DirectionalLight::Lighting& lighting) {
    // Emptied before the validity check, so that DrawBlended finds nothing to draw when this
    // method returns early.
    m_instances.clear();
    if (!IsValid()) {
        return;
    }
    ++m_frame;

    // Every instance of the pass goes up in one buffer, in drawing order.
    AddItems(pass.opaque);
    // The starts split m_instances into opaque, shadows, transparent and particles. With 5, 2, 3
    // and 4 of them the starts are 5, 7 and 10, and the size is 14.
    m_shadowsStart = m_instances.size();
    const Color shadowColor{0.22f, 0.16f, 0.12f, 0.35f};
    for (const BlobShadow& shadow : pass.shadows) {
        // The small lift keeps the disc out of the plane of a floor at the centre's height. The
        // scale is the diameter, so radius 0.5 gives 1.
        AddInstance(Matrix4x4::TRS(shadow.center + Vector3{0, 0.002f, 0}, Quaternion::Identity(),
                                   {shadow.radius * 2, 1, shadow.radius * 2}),
                    shadowColor, 0, 0, BLOB);
    }
    m_transparentStart = m_instances.size();
    AddItems(pass.transparent);
    m_particlesStart = m_instances.size();
    if (pass.camera) {
        const Quaternion facing = pass.camera->GetTransform().Rotation();
        for (const ParticleSprite& sprite : pass.particles) {
            // Spin is in radians and is turned into degrees here: 1.5708 becomes 90. It applies
            // before the camera's rotation, so the sprite turns within the plane that faces the
            // camera.
            const Quaternion spin = Quaternion::AngleAxis(sprite.spin * 57.29578f, Vector3::Forward());
            AddInstance(Matrix4x4::TRS(sprite.position, facing * spin, {sprite.size, sprite.size * 0.6f, 1}),
                        sprite.color, 0, 0, UNLIT);
        }
    }
    if (m_instances.empty()) {
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_instances.size() * sizeof(Instance)),
                 m_instances.data(), GL_STREAM_DRAW);

    m_program.Use();
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(m_program.Uniform("uTexture"), 0);
    UploadMatrix(m_program.Uniform("uViewProjection"), pass.projection * pass.view);
    const Vector3 eye = pass.view.Inverse().MultiplyPoint3x4(Vector3::Zero());
    glUniform3f(m_program.Uniform("uEye"), eye.x, eye.y, eye.z);
    // The shader negates this direction without normalizing it, so it has to be a unit vector.
    glUniform3f(m_program.Uniform("uLightDirection"), lighting.direction.x, lighting.direction.y,
                lighting.direction.z);
    glUniform3f(m_program.Uniform("uLightColor"), lighting.color.r * lighting.intensity,
                lighting.color.g * lighting.intensity, lighting.color.b * lighting.intensity);
    glUniform3f(m_program.Uniform("uAmbient"), lighting.ambient.r, lighting.ambient.g, lighting.ambient.b);

    // Closed meshes wind counter-clockwise seen from outside; the projection keeps that on screen.
    glFrontFace(GL_CCW);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    for (const RenderBatch& batch : pass.opaqueBatches) {
        if (batch.cullBackFaces) {
            glEnable(GL_CULL_FACE);
        } else {
            glDisable(GL_CULL_FACE);
        }
        DrawInstances(*batch.mesh, batch.texture, batch.first, batch.count);
    }
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

// Works on the instances and uniforms DrawOpaque left behind. The sky may have been drawn in
// between with its own program, so program and state are set again.
void GlSceneRenderer::DrawBlended(const CameraPass& pass) {
    if (m_instances.empty()) {
        return;
    }
    m_program.Use();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_BLEND);
    // Source colour is already multiplied by alpha: a value of 1 at alpha 0.25 over 0.4 gives 0.25
    // + 0.4 * 0.75 = 0.55.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended things are tested against opaque depth but write none, so they do not hide one
    // another and draw order decides.
    glDepthMask(GL_FALSE);
    DrawInstances(*m_ground, nullptr, m_shadowsStart, m_transparentStart - m_shadowsStart);
    for (const RenderBatch& batch : pass.transparentBatches) {
        // batch.first counts within the transparent items, so their start is added; opaque items
        // begin at 0 and need no offset.
        DrawInstances(*batch.mesh, batch.texture, m_transparentStart + batch.first, batch.count);
    }
    DrawInstances(*m_quad, nullptr, m_particlesStart, m_instances.size() - m_particlesStart);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

void GlSceneRenderer::ReleaseUnused() {
    for (auto it = m_meshes.begin(); it != m_meshes.end();) {
        // m_frame grows with each valid DrawOpaque, so the age is in camera passes: with two
        // cameras a frame, 300 passes are 150 frames. A mesh dropped here is uploaded again when
        // next drawn.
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
