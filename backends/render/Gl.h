#pragma once

// The OpenGL entry points the renderer uses. It keeps to what OpenGL ES 3.0 also offers
// (vertex arrays, buffers, 2D textures, GLSL 3.00-compatible shaders), so that a mobile or
// browser backend can share the drawing code.
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#endif
