#pragma once

#include <initializer_list>
#include <string>
#include <unordered_map>

#include "backends/render/Gl.h"

namespace tidora {

// A linked shader program. Sources are written once to the GLSL ES 3.00 subset; the version line
// is added here (3.30 core on the desktop).
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Attribute locations are bound by position in `attributes` (a comma-free list of names).
    bool Build(const std::string& name, const char* vertexSource, const char* fragmentSource,
               std::initializer_list<const char*> attributes);
    void Use() const { glUseProgram(m_program); }
    // `name` must be a string literal: locations are cached by its address, so a draw call's
    // lookups cost no string work.
    GLint Uniform(const char* name);
    bool IsValid() const { return m_program != 0; }

private:
    GLuint m_program = 0;
    std::unordered_map<const char*, GLint> m_uniforms;
};

}  // namespace tidora
