#pragma once

#include <vector>

#include "backends/render/GlProgram.h"
#include "backends/render/GlTextureCache.h"
#include "backends/render/GlyphAtlas.h"
#include "platform/ui/UiDrawList.h"

namespace tidora {

// Draws the UI draw list in screen pixels: rounded rectangles, pills and circles with their
// borders, soft shadows and gradients from one distance-field shader; sprites stretched,
// nine-sliced or filled; text runs from the glyph atlas. A turned element is drawn in its own
// frame on a quad turned about its pivot.
class GlUiRenderer {
public:
    explicit GlUiRenderer(GlTextureCache& textures);
    ~GlUiRenderer();
    GlUiRenderer(const GlUiRenderer&) = delete;
    GlUiRenderer& operator=(const GlUiRenderer&) = delete;

    bool IsValid() const { return m_program.IsValid(); }
    // Draws over what is in the framebuffer; `screen` is its size in pixels.
    void Draw(const UiDrawList& list, Vector2 screen);

private:
    struct Vertex {
        float x, y, u, v;
    };
    void DrawShape(const UiDrawCommand& command, int mode);
    void DrawImage(const UiDrawCommand& command);
    void DrawText(const UiDrawCommand& command);
    void AddQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1);
    void Flush();
    void SetCommon(const UiDrawCommand& command, int mode);

    GlTextureCache& m_textures;
    GlyphAtlas m_atlas;
    GlProgram m_program;
    GLuint m_vao = 0, m_vbo = 0, m_white = 0;
    std::vector<Vertex> m_vertices;
};

}  // namespace tidora
