#pragma once

#include <memory>
#include <string>

#include "backends/render/GlBackground.h"
#include "backends/render/GlSceneRenderer.h"
#include "backends/render/GlTextureCache.h"
#include "backends/render/GlUiRenderer.h"
#include "backends/render/ImageFile.h"
#include "platform/ui/UiDrawList.h"

namespace tidora {

class SceneManager;

// One frame of the game on the GPU: every camera in drawing order (base cameras by depth, each
// followed by its overlay stack), each cleared as it asks, then the UI of every canvas on top.
// Needs a current OpenGL 3.3 context.
class GlFrameRenderer {
public:
    GlFrameRenderer();

    bool IsValid() const { return m_background.IsValid() && m_scene.IsValid() && m_ui.IsValid(); }
    void Render(SceneManager& scenes, int width, int height);
    // Reads back what the last Render drew (rows from the top).
    RgbaImage ReadPixels() const;
    GlTextureCache& Textures() { return m_textures; }

private:
    GlTextureCache m_textures;
    GlBackground m_background;
    GlSceneRenderer m_scene;
    GlUiRenderer m_ui;
    UiDrawList m_uiList;
    int m_width = 0, m_height = 0;
    uint64_t m_frames = 0;
};

}  // namespace tidora
