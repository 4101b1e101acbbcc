#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/ITouchSource.h"
#include "platform/input/TouchFingerIndices.h"
#include "platform/window/IGameWindow.h"

struct SDL_Window;
union SDL_Event;

namespace tidora {

class GlFrameRenderer;

// The desktop window: SDL2 with an OpenGL 3.3 core context, portrait and resizable, high-DPI
// aware (the game draws in drawable pixels), vertical sync on. The mouse is finger 0 and each
// touch on a touch screen another finger; the keyboard serves developer functions only (F12
// writes a screenshot).
class SdlGameWindow final : public IGameWindow, public ITouchSource {
public:
    SdlGameWindow();
    ~SdlGameWindow() override;

    // Whether SDL can open a window with an OpenGL 3.3 core context here.
    static bool CanOpen();

    bool Open(const WindowSettings& settings) override;
    void Attach(Engine& engine) override;
    bool PumpEvents() override;
    ITouchSource& Touches() override { return *this; }
    void UseAssets(const AssetSystem& assets) override;
    void Render(SceneManager& scenes) override;
    bool SaveScreenshot(const std::string& path) override;
    void Present() override;

    void PumpEvents(std::vector<PointerEvent>& into) override;

private:
    void HandleEvent(const SDL_Event& event);
    void UpdateScreenSize();
    Vector2 ToScreen(float windowX, float windowY) const;

    const AssetSystem* m_assets = nullptr;
    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    bool m_sdlStarted = false;
    bool m_closed = false;
    bool m_mouseDown = false;
    bool m_vsync = false;
    uint64_t m_lastPresent = 0;
    int m_windowWidth = 0, m_windowHeight = 0;
    int m_drawableWidth = 0, m_drawableHeight = 0;
    Engine* m_engine = nullptr;
    std::unique_ptr<GlFrameRenderer> m_renderer;
    std::vector<PointerEvent> m_pending;
    TouchFingerIndices m_touchFingers;
};

}  // namespace tidora
