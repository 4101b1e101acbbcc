/*
 * Runs the game's window on the desktop with SDL2 and OpenGL. Opening starts SDL, creates the
 * window and its context, then the renderer; the destructor undoes whatever part of that was
 * reached. Polling SDL's queue updates the size, the pause state and the closed flag, and collects
 * mouse and touch input as pointer events in drawable pixels for the game to fetch. Presenting
 * swaps the buffers and paces frames by the clock when vertical sync is not in use.
 */
#include "backends/window/SdlGameWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "backends/render/GlFrameRenderer.h"
#include "platform/content/AssetSystem.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace tidora {

namespace {

// SDL applies these when a window and its context are created, so they must be set after SDL_Init
// and before SDL_CreateWindow.
void RequestGlContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

// GL 3.3 or later answered by the context that is current.
bool ContextIsRecentEnough() {
    // A context too old to know these queries leaves the zeros in place and so fails the test. 4.1
    // passes, 3.2 does not.
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    return major > 3 || (major == 3 && minor >= 3);
}

// SDL falls back to drivers that show nothing when there is no display.
bool DriverShowsWindows() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0 &&
           std::strcmp(driver, "evdev") != 0;
}

}  // namespace

SdlGameWindow::SdlGameWindow() = default;

// May come before or after Open, which applies the remembered pointer once the renderer exists.
// The lambda holds a reference, so `assets` must outlive its use by the renderer.
void SdlGameWindow::UseAssets(const AssetSystem& assets) {
    m_assets = &assets;
    if (m_renderer) {
        m_renderer->Textures().SetSource(
            [&assets](const std::string& sprite) { return assets.ReadSprite(sprite); });
    }
}

SdlGameWindow::~SdlGameWindow() {
    m_renderer.reset();  // GL objects go while the context lives
    // Each step has its own guard because Open can fail after any of them; the context goes before
    // the window it was made for.
    if (m_context) {
        SDL_GL_DeleteContext(m_context);
    }
    if (m_window) {
        SDL_DestroyWindow(m_window);
    }
    if (m_sdlStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_Quit();
    }
}

// Tries the real thing with a small hidden window and cleans up after itself. SDL_Quit shuts down
// all of SDL, so call this before opening a window, not while one is in use.
bool SdlGameWindow::CanOpen() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return false;
    }
    RequestGlContext();
    bool ok = false;
    if (!DriverShowsWindows()) {
        SDL_Quit();
        return false;
    }
    if (SDL_Window* window = SDL_CreateWindow("Tidora", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 16,
                                              16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN)) {
        if (SDL_GLContext context = SDL_GL_CreateContext(window)) {
            // Creating the context also made it current, which the version query needs.
            ok = ContextIsRecentEnough();
            SDL_GL_DeleteContext(context);
        }
        SDL_DestroyWindow(window);
    }
    SDL_Quit();
    return ok;
}

bool SdlGameWindow::Open(const WindowSettings& settings) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        Log::ErrorFormat("Window: SDL cannot start its video ({0})", std::string(SDL_GetError()));
        return false;
    }
    // Set straight after SDL_Init, so the destructor shuts SDL down even when a later step fails.
    m_sdlStarted = true;
    if (!settings.offscreenAllowed && !DriverShowsWindows()) {
        Log::ErrorFormat("Window: no display (video driver {0})", std::string(SDL_GetCurrentVideoDriver()));
        return false;
    }
    RequestGlContext();
    m_window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                settings.width, settings.height,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_window) {
        Log::ErrorFormat("Window: cannot be created ({0})", std::string(SDL_GetError()));
        return false;
    }
    m_context = SDL_GL_CreateContext(m_window);
    if (!m_context || !ContextIsRecentEnough()) {
        Log::ErrorFormat("Window: no OpenGL 3.3 core context ({0})", std::string(SDL_GetError()));
        return false;
    }
    // The swap interval belongs to the current context, so this must follow its creation. m_vsync
    // ends up true only if sync was both asked for and granted; otherwise Present keeps the time.
    m_vsync = settings.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (settings.vsync && !m_vsync) {
        Log::Warning("Window: vertical sync is not available; frames are paced by the clock");
    }
    UpdateScreenSize();
    m_renderer = std::make_unique<GlFrameRenderer>();
    if (m_assets) {
        UseAssets(*m_assets);
    }
    if (!m_renderer->IsValid()) {
        Log::Error("Window: the renderer's shaders did not build");
        return false;
    }
    Log::InfoFormat("Window: {0} x {1} pixels, OpenGL {2}", m_drawableWidth, m_drawableHeight,
                    std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))));
    return true;
}

void SdlGameWindow::UpdateScreenSize() {
    // Window size is in points, in which mouse positions arrive; drawable size is in pixels. On a
    // high-DPI display a 400 x 800 window may have an 800 x 1600 drawable.
    SDL_GetWindowSize(m_window, &m_windowWidth, &m_windowHeight);
    SDL_GL_GetDrawableSize(m_window, &m_drawableWidth, &m_drawableHeight);
    m_drawableWidth = std::max(m_drawableWidth, 1);
    m_drawableHeight = std::max(m_drawableHeight, 1);
    if (!m_engine) {
        return;  // told to the engine once it is attached
    }
    // A desktop window has no notch: the safe area is all of it.
    m_engine->ShowWholeDrawable(m_drawableWidth, m_drawableHeight);
    const int display = SDL_GetWindowDisplayIndex(m_window);
    float dpi = 0;
    // The display's DPI is scaled from points to drawable pixels: 110 DPI with 800 pixels across
    // 400 points gives 220. If SDL cannot tell, the UI screen keeps the DPI it had.
    if (display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 && dpi > 0) {
        m_engine->GetUiScreen().SetDpi(dpi * static_cast<float>(m_drawableWidth) /
                                       static_cast<float>(std::max(m_windowWidth, 1)));
    }
}

void SdlGameWindow::Attach(Engine& engine) {
    m_engine = &engine;
    // Attached before Open, there is no window to measure yet; Open then reports the size itself.
    if (m_window) {
        UpdateScreenSize();
    }
}

Vector2 SdlGameWindow::ToScreen(float windowX, float windowY) const {
    // Window points (y down) to drawable pixels (y up).
    const float sx = static_cast<float>(m_drawableWidth) / static_cast<float>(std::max(m_windowWidth, 1));
    const float sy = static_cast<float>(m_drawableHeight) / static_cast<float>(std::max(m_windowHeight, 1));
    // With a 400 x 800 window and an 800 x 1600 drawable, the point (100, 200) becomes (200,
    // 1200).
    return {windowX * sx, static_cast<float>(m_drawableHeight) - windowY * sy};
}

void SdlGameWindow::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            // Closing just sets a flag: the remaining events are still handled before PumpEvents
            // returns false.
            m_closed = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                m_closed = true;
            } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                UpdateScreenSize();
            } else if (m_engine && (event.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                                    event.window.event == SDL_WINDOWEVENT_RESTORED)) {
                // A minimised window is the desktop's application in the background.
                m_engine->SetApplicationPaused(event.window.event == SDL_WINDOWEVENT_MINIMIZED);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL also makes mouse events out of touches; without this test a touch would arrive
            // both as finger 0 and through the finger events below.
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                const bool down = event.type == SDL_MOUSEBUTTONDOWN;
                m_mouseDown = down;
                m_pending.push_back(
                    {down ? PointerEventKind::Down : PointerEventKind::Up, 0,
                     ToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y))});
            }
            break;
        case SDL_MOUSEMOTION:
            // Movement counts only while the left button is held, so hovering sends nothing.
            if (event.motion.which != SDL_TOUCH_MOUSEID && m_mouseDown) {
                m_pending.push_back(
                    {PointerEventKind::Move, 0,
                     ToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y))});
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Only a finger-down may claim a new index; a motion or release of an unknown finger
            // is dropped.
            const int index = m_touchFingers.IndexOf(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
            if (index < 0) {
                break;
            }
            // SDL gives finger positions as fractions of the window, so they are first scaled to
            // points: 0.5 of a 400-point width is 200.
            const Vector2 position = ToScreen(event.tfinger.x * static_cast<float>(m_windowWidth),
                                              event.tfinger.y * static_cast<float>(m_windowHeight));
            const PointerEventKind kind = event.type == SDL_FINGERDOWN ? PointerEventKind::Down
                                          : event.type == SDL_FINGERUP ? PointerEventKind::Up
                                                                       : PointerEventKind::Move;
            m_pending.push_back({kind, index, position});
            if (kind == PointerEventKind::Up) {
                // Freed only after the Up is queued with the finger's index, which can then serve
                // another touch.
                m_touchFingers.Release(event.tfinger.fingerId);
            }
            break;
        }
        case SDL_KEYDOWN:
            // Holding the key sends repeats; skipping them gives one screenshot per press. The
            // relative path puts the file in the working directory.
            if (event.key.keysym.sym == SDLK_F12 && event.key.repeat == 0) {
                SaveScreenshot("tidora-screenshot.png");
            }
            break;
        default:
            break;
    }
}

bool SdlGameWindow::PumpEvents() {
    SDL_Event event;
    // Drains SDL's whole queue, so the pointer events gathered here are ready for the other
    // PumpEvents to hand over.
    while (SDL_PollEvent(&event)) {
        HandleEvent(event);
    }
    return !m_closed;
}

void SdlGameWindow::PumpEvents(std::vector<PointerEvent>& into) {
    // Adds to the caller's list in arrival order, then empties the queue so nothing is delivered
    // twice.
    into.insert(into.end(), m_pending.begin(), m_pending.end());
    m_pending.clear();
}

void SdlGameWindow::Render(SceneManager& scenes) {
    if (m_renderer) {
        m_renderer->Render(scenes, m_drawableWidth, m_drawableHeight);
    }
}

bool SdlGameWindow::SaveScreenshot(const std::string& path) {
    if (!m_renderer) {
        return false;
    }
    const bool saved = WritePng(path, m_renderer->ReadPixels());
    if (saved) {
        Log::InfoFormat("Screenshot written to {0}", path);
    }
    return saved;
}

void SdlGameWindow::Present() {
    if (!m_window) {
        return;
    }
    SDL_GL_SwapWindow(m_window);
    if (!m_vsync) {
        // Without the display's pacing, sleep out the rest of a 60th of a second.
        const Uint64 frequency = SDL_GetPerformanceFrequency();
        // Counted in performance-counter ticks. At 1000000000 ticks a second a frame is 16666666;
        // if 6666666 have passed, the wait is 10000000 x 1000 / 1000000000 = 10 ms. Fractions of a
        // millisecond are dropped, so the wait asked for is never too long.
        const Uint64 frame = frequency / 60;
        const Uint64 now = SDL_GetPerformanceCounter();
        const Uint64 elapsed = now - m_lastPresent;
        // Zero means nothing was presented yet, so the first frame does not wait. Testing elapsed
        // < frame also keeps the unsigned subtraction below from wrapping.
        if (m_lastPresent != 0 && elapsed < frame) {
            SDL_Delay(static_cast<Uint32>((frame - elapsed) * 1000 / frequency));
        }
        // Read again after the sleep, so the next frame is measured from the end of this wait.
        m_lastPresent = SDL_GetPerformanceCounter();
    }
}

}  // namespace tidora
