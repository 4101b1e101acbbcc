#pragma once

#include <string>
#include <unordered_map>

#include "platform/math/Vector.h"
#include "platform/scene/ObjectRef.h"

namespace tidora {

class Canvas;
class SceneManager;
class Text;
class UiControl;
class UiGraphic;

// What lies under a screen point: the top-most touch-target graphic and the control it belongs to.
struct UiHit {
    Canvas* canvas = nullptr;
    UiGraphic* graphic = nullptr;
    UiControl* control = nullptr;  // the nearest control on the graphic's object or above it
    explicit operator bool() const { return graphic != nullptr; }
};

// Routes touches to the UI before the world sees them. A touch goes to the top-most touch-target
// graphic under it, canvases taken from the top of the draw order down, and within a canvas from
// the last drawn element back (children over parents, later siblings over earlier ones). Any such
// graphic takes the touch, so a panel stops taps from reaching the game behind it; the control it
// belongs to reacts when it is interactable. Canvas groups that let touches through take their
// graphics out of the search. Every entry point lays the canvases out first, so the search sees
// the current frame.
//
// The entry points return whether the UI took the touch; the world gets only the ones it did not.
class UiEventSystem {
public:
    explicit UiEventSystem(SceneManager& scenes) : m_scenes(scenes) {}

    UiHit HitTest(Vector2 screen);
    bool IsOverUi(Vector2 screen) { return static_cast<bool>(HitTest(screen)); }

    // A finger touched down; true when the UI took it (the finger then belongs to the UI until up).
    bool PointerDown(Vector2 screen, int finger = 0);
    // True while the finger belongs to the UI.
    bool PointerMove(Vector2 screen, int finger = 0);
    // A click when it lifts over the control it went down on. True when the finger belonged to
    // the UI.
    bool PointerUp(Vector2 screen, int finger = 0);
    // Down and up at one point.
    bool Tap(Vector2 screen, int finger = 0);

private:
    struct Press {
        ObjectRef<UiControl> control;
        ObjectRef<Text> text;
        std::string link;
    };

    SceneManager& m_scenes;
    std::unordered_map<int, Press> m_presses;
};

}  // namespace tidora
