/*
 * Runs the game's window on a page canvas through Emscripten's HTML5 and WebGL calls. Browser
 * callbacks turn mouse and touch input into pointer events in drawable pixels and queue them until
 * the game collects them. The canvas size is polled on each event pump instead of being reported
 * by a callback, and a change is passed on to the attached engine. Assets may be given before or
 * after opening, since opening applies those already known.
 */
#include "backends/web/WebGameWindow.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "backends/render/GlFrameRenderer.h"
#include "backends/web/PageReport.h"
#include "platform/content/AssetSystem.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace tidora {

namespace {

constexpr const char* CANVAS = "#canvas";
constexpr float CSS_PIXELS_PER_INCH = 96;

// The pointer registered in Open is a WebGameWindow*, and the cast back must name that same type:
// the class has two bases, whose addresses may differ from its own.
WebGameWindow& WindowOf(void* userData) {
    return *static_cast<WebGameWindow*>(userData);
}

EM_BOOL OnMouseEvent(int type, const EmscriptenMouseEvent* event, void* userData) {
    if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) {
        return EM_FALSE;  // only the main button is a finger
    }
    WebGameWindow& window = WindowOf(userData);
    const auto x = static_cast<float>(event->targetX);
    const auto y = static_cast<float>(event->targetY);
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            window.OnMouse(PointerEventKind::Down, x, y);
            break;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            window.OnMouse(PointerEventKind::Up, x, y);
            break;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            window.OnMouse(PointerEventKind::Move, x, y);
            break;
        case EMSCRIPTEN_EVENT_MOUSELEAVE:
            window.OnMouseLeft();
            break;
        default:
            return EM_FALSE;
    }
    return EM_TRUE;
}

// Both a touch end and a touch cancel become Up, so a touch the browser takes away still lifts its
// finger.
EM_BOOL OnTouchEvent(int type, const EmscriptenTouchEvent* event, void* userData) {
    const PointerEventKind kind = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? PointerEventKind::Down
                                  : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? PointerEventKind::Move
                                                                       : PointerEventKind::Up;
    WebGameWindow& window = WindowOf(userData);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        // The list also holds touches that stayed as they were; passing those on would repeat
        // their events.
        if (touch.isChanged) {
            window.OnTouch(kind, touch.identifier, static_cast<float>(touch.targetX),
                           static_cast<float>(touch.targetY));
        }
    }
    // Handled here: the browser neither scrolls nor sends the mouse events it would make of it.
    return EM_TRUE;
}

}  // namespace

WebGameWindow::WebGameWindow() = default;

WebGameWindow::~WebGameWindow() {
    m_renderer.reset();  // GL objects go while the context lives
    if (m_context > 0) {
        emscripten_webgl_destroy_context(m_context);
    }
}

// The renderer's source captures `assets` by reference, so the asset system must outlive its use
// there. Before Open there is no renderer, and the pointer is merely remembered.
void WebGameWindow::UseAssets(const AssetSystem& assets) {
    m_assets = &assets;
    if (m_renderer) {
        m_renderer->Textures().SetSource(
            [&assets](const std::string& sprite) { return assets.ReadSprite(sprite); });
    }
}

bool WebGameWindow::Open(const WindowSettings&) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.depth = EM_TRUE;
    attributes.antialias = EM_FALSE;
    // Keeps the last frame readable for screenshots between animation frames.
    attributes.preserveDrawingBuffer = EM_TRUE;
    m_context = emscripten_webgl_create_context(CANVAS, &attributes);
    // Valid handles are positive; zero or a negative value is an error code.
    if (m_context <= 0) {
        Log::ErrorFormat("Window: this browser gives no WebGL 2 context (error {0})", m_context);
        return false;
    }
    // The renderer creates GL objects, so the context has to be current before it is constructed.
    emscripten_webgl_make_context_current(m_context);
    UpdateScreenSize();
    m_renderer = std::make_unique<GlFrameRenderer>();
    if (m_assets) {
        UseAssets(*m_assets);
    }
    if (!m_renderer->IsValid()) {
        Log::Error("Window: the renderer's shaders did not build");
        return false;
    }
    // Registered last, so a failed Open leaves no handlers behind. They hold `this`, which must
    // stay valid while they can be called.
    emscripten_set_mousedown_callback(CANVAS, this, EM_TRUE, OnMouseEvent);
    emscripten_set_mouseup_callback(CANVAS, this, EM_TRUE, OnMouseEvent);
    emscripten_set_mousemove_callback(CANVAS, this, EM_TRUE, OnMouseEvent);
    emscripten_set_mouseleave_callback(CANVAS, this, EM_TRUE, OnMouseEvent);
    emscripten_set_touchstart_callback(CANVAS, this, EM_TRUE, OnTouchEvent);
    emscripten_set_touchmove_callback(CANVAS, this, EM_TRUE, OnTouchEvent);
    emscripten_set_touchend_callback(CANVAS, this, EM_TRUE, OnTouchEvent);
    emscripten_set_touchcancel_callback(CANVAS, this, EM_TRUE, OnTouchEvent);
    Log::InfoFormat("Window: {0} x {1} pixels, {2}", m_drawableWidth, m_drawableHeight,
                    std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))));
    return true;
}

void WebGameWindow::UpdateScreenSize() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(CANVAS, &cssWidth, &cssHeight);
    const double ratio = std::max(emscripten_get_device_pixel_ratio(), 0.25);
    // Runs on every pump, so an unchanged size must stop here: setting a canvas's size clears its
    // contents, even when the numbers are the same.
    if (cssWidth == m_cssWidth && cssHeight == m_cssHeight && ratio == m_pixelRatio) {
        return;
    }
    m_cssWidth = cssWidth;
    m_cssHeight = cssHeight;
    m_pixelRatio = ratio;
    // A 360 x 640 canvas at ratio 3 gets a 1080 x 1920 backing store, and the engine a DPI of 96 x
    // 3 = 288. The floor of 1 keeps a collapsed canvas from giving an empty drawing area.
    m_drawableWidth = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    m_drawableHeight = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    emscripten_set_canvas_element_size(CANVAS, m_drawableWidth, m_drawableHeight);
    if (!m_engine) {
        return;  // told to the engine once it is attached
    }
    // A page has no notch: the safe area is all of the canvas.
    m_engine->ShowWholeDrawable(m_drawableWidth, m_drawableHeight);
    m_engine->GetUiScreen().SetDpi(CSS_PIXELS_PER_INCH * static_cast<float>(ratio));
}

// Open has usually measured the canvas already, and without the reset UpdateScreenSize would see
// no change and return before telling the engine.
void WebGameWindow::Attach(Engine& engine) {
    m_engine = &engine;
    m_cssWidth = m_cssHeight = 0;  // tells the engine the size on the next update
    UpdateScreenSize();
}

Vector2 WebGameWindow::ToScreen(float cssX, float cssY) const {
    // CSS pixels (y down) to drawable pixels (y up).
    const auto ratio = static_cast<float>(m_pixelRatio);
    // At ratio 2 with a drawable height of 1280, the CSS point (10, 20) becomes (20, 1240).
    return {cssX * ratio, static_cast<float>(m_drawableHeight) - cssY * ratio};
}

void WebGameWindow::OnMouse(PointerEventKind kind, float cssX, float cssY) {
    if (kind == PointerEventKind::Move && !m_mouseDown) {
        return;
    }
    if (kind == PointerEventKind::Up && !m_mouseDown) {
        return;  // a press that began outside the canvas
    }
    // A Move gets this far only during a press, so it leaves the flag true. The position is kept
    // for OnMouseLeft, which receives none.
    m_mouseDown = kind != PointerEventKind::Up;
    m_lastMouse = ToScreen(cssX, cssY);
    m_pending.push_back({kind, 0, m_lastMouse});
}

void WebGameWindow::OnMouseLeft() {
    // Clearing the flag also makes OnMouse drop a later release, so one press does not end in two
    // Up events.
    if (m_mouseDown) {
        // The canvas sees no release outside it: the finger lifts where it was last.
        m_mouseDown = false;
        m_pending.push_back({PointerEventKind::Up, 0, m_lastMouse});
    }
}

void WebGameWindow::OnTouch(PointerEventKind kind, long identifier, float cssX, float cssY) {
    // A new finger is asked for on Down alone; a Move or Up with no known finger gives a negative
    // index and is dropped.
    const int index = m_touchFingers.IndexOf(identifier, kind == PointerEventKind::Down);
    if (index < 0) {
        return;
    }
    m_pending.push_back({kind, index, ToScreen(cssX, cssY)});
    // Released after the index has been used, so the Up still carries the finger's own number.
    if (kind == PointerEventKind::Up) {
        m_touchFingers.Release(identifier);
    }
}

bool WebGameWindow::PumpEvents() {
    // The page may have resized the canvas, or the page moved to a screen of another density.
    UpdateScreenSize();
    return true;  // a page is closed with its tab; the loop never ends on its own
}

void WebGameWindow::PumpEvents(std::vector<PointerEvent>& into) {
    // Appends in arrival order and keeps what the caller already has; clearing the queue means an
    // event is delivered once.
    into.insert(into.end(), m_pending.begin(), m_pending.end());
    m_pending.clear();
}

void WebGameWindow::Render(SceneManager& scenes) {
    if (m_renderer) {
        m_renderer->Render(scenes, m_drawableWidth, m_drawableHeight);
        // The page hears of the first frame once, after the renderer has returned from drawing it.
        if (!m_drewFrame) {
            m_drewFrame = true;
            TellPage("first-frame");
        }
    }
}

bool WebGameWindow::SaveScreenshot(const std::string& path) {
    if (!m_renderer) {
        return false;
    }
    // Reading back outside the drawing callback relies on preserveDrawingBuffer, set in Open.
    return WritePng(path, m_renderer->ReadPixels());
}

}  // namespace tidora
