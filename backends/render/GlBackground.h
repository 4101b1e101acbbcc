#pragma once

#include "platform/math/Color.h"
#include "backends/render/GlProgram.h"

namespace tidora {

// The screens' background: a vertical gradient over the whole viewport, drawn opaque by a shader
// that only interpolates two colours, since it covers every pixel of every frame.
class GlBackground {
public:
    GlBackground();
    ~GlBackground();
    GlBackground(const GlBackground&) = delete;
    GlBackground& operator=(const GlBackground&) = delete;

    bool IsValid() const { return m_program.IsValid(); }
    // Fills the current viewport from `top` to `bottom`, leaving depth untouched.
    void Draw(Color top, Color bottom);
    // The same, only where nothing has been drawn since depth was cleared: behind everything, so
    // pixels that opaque meshes cover are not shaded twice.
    void DrawBehind(Color top, Color bottom);

private:
    void Fill(Color top, Color bottom, float depth);

    GlProgram m_program;
    GLuint m_vao = 0;
};

}  // namespace tidora
