/*
 * Draws one frame by clearing the window, running each camera pass through the scene renderer, and
 * laying the UI over the result. Inside a pass the order is opaque meshes, then the gradient sky
 * where the pass asks for one, then blended things, which need the sky behind them already drawn.
 * Render stores the size it was given, and ReadPixels uses that size to copy the picture back, so
 * it belongs after Render and before the framebuffer's content is replaced.
 */
#include "backends/render/GlFrameRenderer.h"

#include <cmath>
#include <cstring>

#include "platform/render/RenderFrame.h"
#include "platform/scene/SceneManager.h"

namespace tidora {

namespace {

// The screens' background (sky of 3D cameras, and what shows where no camera draws).
const Color BACKGROUND_TOP = Color::FromBytes(0xFD, 0xF6, 0xEC);
const Color BACKGROUND_BOTTOM = Color::FromBytes(0xF3, 0xE3, 0xD3);

}  // namespace

// Scene and UI share one texture cache. m_textures is declared before them, so it is built before
// both and destroyed after both.
GlFrameRenderer::GlFrameRenderer() : m_scene(m_textures), m_ui(m_textures) {}

void GlFrameRenderer::Render(SceneManager& scenes, int width, int height) {
    m_width = width;
    m_height = height;
    const Vector2 screen{static_cast<float>(width), static_cast<float>(height)};
    // glClear ignores the viewport but obeys the scissor test and the depth mask, so both are
    // reset for the whole window to be cleared.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    glClearColor(BACKGROUND_TOP.r, BACKGROUND_TOP.g, BACKGROUND_TOP.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const RenderFrame frame = RenderFrame::Build(scenes);
    if (frame.passes.empty()) {
        m_background.Draw(BACKGROUND_TOP, BACKGROUND_BOTTOM);
    }
    for (const CameraPass& pass : frame.passes) {
        const GLint x = static_cast<GLint>(std::lround(pass.pixels.x));
        const GLint y = static_cast<GLint>(std::lround(pass.pixels.y));
        const GLsizei w = static_cast<GLsizei>(std::lround(pass.pixels.width));
        const GLsizei h = static_cast<GLsizei>(std::lround(pass.pixels.height));
        // A rectangle that rounds to nothing is skipped: a width of 0.4 becomes 0, while 0.5
        // becomes 1.
        if (w <= 0 || h <= 0) {
            continue;
        }
        glViewport(x, y, w, h);
        // The scissor box confines this pass's glClear to its own rectangle, leaving the pixels
        // outside it alone.
        glScissor(x, y, w, h);
        glEnable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        switch (pass.clear) {
            case CameraClearFlags::Skybox:
                glClear(GL_DEPTH_BUFFER_BIT);  // the sky follows the opaque meshes
                break;
            case CameraClearFlags::SolidColor:
                glClearColor(pass.background.r, pass.background.g, pass.background.b, pass.background.a);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                break;
            case CameraClearFlags::DepthOnly:
                glClear(GL_DEPTH_BUFFER_BIT);
                break;
            case CameraClearFlags::Nothing:
                break;
        }
        m_scene.DrawOpaque(pass, frame.lighting);
        if (pass.clear == CameraClearFlags::Skybox) {
            m_background.DrawBehind(BACKGROUND_TOP, BACKGROUND_BOTTOM);
        }
        m_scene.DrawBlended(pass);
    }
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    BuildUiDrawList(scenes, m_uiList);
    m_ui.Draw(m_uiList, screen);
    // Hand the frame to the driver now: a run that never presents (screenshots, benchmarks)
    // would otherwise queue every frame's commands, and their memory, until it ends.
    glFlush();
    // ReleaseUnused first runs on the 600th frame; it measures age in camera passes, not in these
    // frames.
    if (++m_frames % 600 == 0) {
        m_scene.ReleaseUnused();
    }
}

RgbaImage GlFrameRenderer::ReadPixels() const {
    RgbaImage image;
    if (m_width <= 0 || m_height <= 0) {
        return image;
    }
    image.width = m_width;
    image.height = m_height;
    image.pixels.resize(static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // GL rows run from the bottom; pictures from the top.
    const size_t row = static_cast<size_t>(m_width) * 4;
    std::vector<uint8_t> swap(row);
    // With 5 rows, 0 swaps with 4 and 1 with 3; the middle row stays in place.
    for (int top = 0, bottom = m_height - 1; top < bottom; ++top, --bottom) {
        uint8_t* a = &image.pixels[static_cast<size_t>(top) * row];
        uint8_t* b = &image.pixels[static_cast<size_t>(bottom) * row];
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    for (size_t i = 3; i < image.pixels.size(); i += 4) {
        image.pixels[i] = 255;  // the window is opaque whatever alpha the blending left
    }
    return image;
}

}  // namespace tidora
