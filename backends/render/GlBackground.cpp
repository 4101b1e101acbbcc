#include "backends/render/GlBackground.h"

namespace tidora {

namespace {

// Four corners of the viewport from the vertex number alone: no buffer to fill.
const char* VERTEX = R"(
uniform vec4 uTop;
uniform vec4 uBottom;
uniform float uDepth;
out vec4 vColor;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
    vColor = mix(uBottom, uTop, corner.y);
    gl_Position = vec4(corner * 2.0 - 1.0, uDepth, 1.0);
}
)";

const char* FRAGMENT = R"(
in vec4 vColor;
layout(location = 0) out vec4 oColor;
void main() {
    oColor = vColor;
}
)";

}  // namespace

GlBackground::GlBackground() {
    m_program.Build("background", VERTEX, FRAGMENT, {});
    // The core profile draws only with a vertex array bound, even one without attributes.
    glGenVertexArrays(1, &m_vao);
}

GlBackground::~GlBackground() {
    glDeleteVertexArrays(1, &m_vao);
}

void GlBackground::Draw(Color top, Color bottom) {
    glDisable(GL_DEPTH_TEST);
    Fill(top, bottom, 0);
}

void GlBackground::DrawBehind(Color top, Color bottom) {
    // At the far plane: passes only where the depth buffer still holds its cleared 1.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    Fill(top, bottom, 1);
}

void GlBackground::Fill(Color top, Color bottom, float depth) {
    if (!IsValid()) {
        return;
    }
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    m_program.Use();
    glUniform4f(m_program.Uniform("uTop"), top.r, top.g, top.b, 1);
    glUniform4f(m_program.Uniform("uBottom"), bottom.r, bottom.g, bottom.b, 1);
    glUniform1f(m_program.Uniform("uDepth"), depth);
    glBindVertexArray(m_vao);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

}  // namespace tidora
