/*
 * Compiles and links a vertex and a fragment shader into one GL program and looks up its uniforms.
 * Build puts VERSION_LINE ahead of each source, binds the attribute names to locations and links;
 * when a step fails, the log gets the driver's message and m_program is left at 0, which IsValid
 * reports. Uniform is for use after a successful Build.
 */
#include "backends/render/GlProgram.h"

#include <string>
#include <vector>

#include "platform/log/Log.h"

namespace tidora {

namespace {

// The shaders are written to the GLSL subset that desktop 3.30 and ES 3.00 share; only the first
// line differs. ES asks for a float precision in fragment shaders: high, as the desktop computes.
#if defined(__EMSCRIPTEN__)
constexpr const char* VERSION_LINE = "#version 300 es\nprecision highp float;\n";
#else
constexpr const char* VERSION_LINE = "#version 330 core\nprecision mediump float;\n";
#endif

GLuint Compile(const std::string& name, GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    // GL joins the strings in order; the version line must come first, so the sources carry none
    // of their own.
    const char* parts[] = {VERSION_LINE, source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one zeroed char, so that the text is terminated even when the driver reports an
        // empty log.
        std::vector<char> text(static_cast<size_t>(std::max(length, 1)));
        glGetShaderInfoLog(shader, length, nullptr, text.data());
        Log::ErrorFormat("Shader {0} ({1}) does not compile: {2}", name,
                         kind == GL_VERTEX_SHADER ? "vertex" : "fragment", std::string(text.data()));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (m_program != 0) {
        glDeleteProgram(m_program);
    }
}

bool GlProgram::Build(const std::string& name, const char* vertexSource, const char* fragmentSource,
                      std::initializer_list<const char*> attributes) {
    const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    if (vertex == 0 || fragment == 0) {
        return false;
    }
    m_program = glCreateProgram();
    glAttachShader(m_program, vertex);
    glAttachShader(m_program, fragment);
    GLuint location = 0;
    for (const char* attribute : attributes) {
        // Locations count up from 0 in list order and take effect only at the link below, so
        // binding has to precede it.
        glBindAttribLocation(m_program, location++, attribute);
    }
    glLinkProgram(m_program);
    // Attached shaders are only marked here; GL frees them along with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(m_program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char text[1024] = {};
        glGetProgramInfoLog(m_program, sizeof text, nullptr, text);
        Log::ErrorFormat("Shader {0} does not link: {1}", name, std::string(text));
        glDeleteProgram(m_program);
        m_program = 0;
        return false;
    }
    return true;
}

GLint GlProgram::Uniform(const char* name) {
    const auto found = m_uniforms.find(name);
    if (found != m_uniforms.end()) {
        return found->second;
    }
    // A name the program lacks gives -1, which is cached too; glUniform calls ignore that
    // location.
    const GLint location = glGetUniformLocation(m_program, name);
    m_uniforms.emplace(name, location);
    return location;
}

}  // namespace tidora
