#pragma once

#include <string>

namespace tidora {

class Engine;
class AssetSystem;
class ITouchSource;
class SceneManager;

struct WindowSettings {
    std::string title = "Tidora";
    int width = 540;  // portrait, phone proportions
    int height = 960;
    bool vsync = true;
    // A window nobody sees (an off-screen video driver) is enough for a screenshot, not for play.
    bool offscreenAllowed = false;
};

// A window the game can draw into: the device side of a windowed run. A backend implements it;
// the frame loop and the scene set-up that drive it stay free of any device code.
class IGameWindow {
public:
    virtual ~IGameWindow() = default;

    // False (with a logged reason) when no window with a usable GPU context can open.
    virtual bool Open(const WindowSettings& settings) = 0;
    // From now on the window keeps `engine`'s screens at its drawable size.
    virtual void Attach(Engine& engine) = 0;
    // Handles the device's events: touches and the mouse reach `Touches()`, the size reaches the
    // attached engine's screens. False once the player has closed the window.
    virtual bool PumpEvents() = 0;
    virtual ITouchSource& Touches() = 0;
    // Where the window finds the sprites it draws (by asset key or name); called once the
    // application's assets exist, before the first frame. The assets outlive the window's use.
    virtual void UseAssets(const AssetSystem&) {}
    // Draws the scenes' cameras and canvases into the back buffer.
    virtual void Render(SceneManager& scenes) = 0;
    // Writes the last rendered frame as a PNG; false (logged) when it cannot.
    virtual bool SaveScreenshot(const std::string& path) = 0;
    // Shows the frame, waiting for the vertical sync when it is on.
    virtual void Present() = 0;
};

}  // namespace tidora
