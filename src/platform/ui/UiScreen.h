#pragma once

#include "platform/math/Vector.h"
#include "platform/reactive/Event.h"
#include "platform/ui/UiGeometry.h"

namespace tidora {

enum class ScreenOrientation {
    Unknown,
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
    FaceUp,
    FaceDown
};

// What the UI needs to know about the device screen: its size in pixels, the safe area (the part
// not covered by a notch or rounded corners, in pixels from the lower-left corner), the
// orientation and the pixel density. Each engine has one, a portrait phone at the reference
// resolution until the window (or a test) writes it; canvases and the screen fitting helpers
// read it and listen to its changes.
class UiScreen {
public:
    UiScreen() = default;
    UiScreen(Vector2 size, UiBox safeArea = {}) { SetSize(size, safeArea); }
    UiScreen(const UiScreen&) = delete;
    UiScreen& operator=(const UiScreen&) = delete;

    Vector2 Size() const { return m_size; }
    UiBox SafeArea() const { return m_safeArea; }
    ScreenOrientation Orientation() const { return m_orientation; }
    float Dpi() const { return m_dpi; }

    // A safe area of zero size means the whole screen. Sizes below one pixel are raised to one
    // so that scale factors stay finite. Raises EventResolutionChanged when size or safe area
    // differ from before.
    void SetSize(Vector2 size, UiBox safeArea = {});
    // Raises EventOrientationChanged when it differs; face up and face down are ignored, as a
    // phone lying on a table keeps the layout it had.
    void SetOrientation(ScreenOrientation orientation);
    void SetDpi(float dpi) { m_dpi = dpi > 0 ? dpi : m_dpi; }

    Event<Vector2> EventResolutionChanged;
    Event<ScreenOrientation> EventOrientationChanged;

private:
    Vector2 m_size{1080, 1920};
    UiBox m_safeArea{0, 0, 1080, 1920};
    ScreenOrientation m_orientation = ScreenOrientation::Portrait;
    float m_dpi = 420;
};

}  // namespace tidora
