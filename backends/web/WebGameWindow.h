#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/input/ITouchSource.h"
#include "platform/input/TouchFingerIndices.h"
#include "platform/window/IGameWindow.h"

namespace tidora {

class GlFrameRenderer;

// The game in a browser page: a WebGL 2 context on the page's canvas (`#canvas`), whose backing
// store follows the canvas's size on the page times the device pixel ratio, so the game draws in
// device pixels. The page lays the canvas out in portrait. The mouse is finger 0 and each touch
// another finger. The browser shows each frame itself when the animation frame returns.
class WebGameWindow final : public IGameWindow, public ITouchSource {
public:
    WebGameWindow();
    ~WebGameWindow() override;

    bool Open(const WindowSettings& settings) override;
    void Attach(Engine& engine) override;
    bool PumpEvents() override;
    ITouchSource& Touches() override { return *this; }
    void UseAssets(const AssetSystem& assets) override;
    void Render(SceneManager& scenes) override;
    bool SaveScreenshot(const std::string& path) override;
    void Present() override {}

    void PumpEvents(std::vector<PointerEvent>& into) override;

    // Called by the page's event handlers (positions in CSS pixels from the canvas's top left).
    void OnMouse(PointerEventKind kind, float cssX, float cssY);
    void OnMouseLeft();
    void OnTouch(PointerEventKind kind, long identifier, float cssX, float cssY);

private:
    void UpdateScreenSize();
    Vector2 ToScreen(float cssX, float cssY) const;

    const AssetSystem* m_assets = nullptr;
    int m_context = 0;  // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
    bool m_mouseDown = false;
    bool m_drewFrame = false;
    Vector2 m_lastMouse;
    double m_cssWidth = 0, m_cssHeight = 0, m_pixelRatio = 0;
    int m_drawableWidth = 1, m_drawableHeight = 1;
    Engine* m_engine = nullptr;
    std::unique_ptr<GlFrameRenderer> m_renderer;
    std::vector<PointerEvent> m_pending;
    TouchFingerIndices m_touchFingers;
};

}  // namespace tidora
