#pragma once

#include "platform/math/Vector.h"
#include "platform/reactive/Disposable.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace tidora {

class ComponentTypes;
class TypeRegistry;

class Canvas;
class UiRect;

// Keeps a UI rectangle inside the screen's safe area (clear of notches and rounded corners) on
// the sides that are switched on. It fits itself when created and again whenever DeviceChange
// reports a new resolution or orientation while it is enabled.
//
// The margins are the canvas's own safe-area insets, in canvas units: the pixels of each margin
// divided by the canvas's scale factor. (Scaling the pixel fractions by the reference resolution
// instead would be right only when the screen has the reference proportions; on a taller screen
// matched by width it would put the rectangle into the notch.)
//
// Content fields: "m_LeftSide", "m_RightSide", "m_UpSide", "m_BottomSide" (all true by default).
// The canvas and the rectangle are found on the object and above it when not set.
class UIScreenSafeArea : public Component {
public:
    // Makes the type and its fields known to content files.
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    void SetCanvas(Canvas* canvas) { m_canvas = ObjectRef<Canvas>(canvas); }
    void SetRect(UiRect* rect) { m_rect = ObjectRef<UiRect>(rect); }
    void SetSides(bool left, bool right, bool up, bool bottom) {
        m_LeftSide = left;
        m_RightSide = right;
        m_UpSide = up;
        m_BottomSide = bottom;
    }

    // Sets the rectangle's offsets from the canvas's current safe area. Nothing without a canvas
    // or a rectangle.
    void Resize();

protected:
    void OnCreated() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void FindMissing();

    ObjectRef<Canvas> m_canvas;
    ObjectRef<UiRect> m_rect;
    bool m_LeftSide = true;
    bool m_RightSide = true;
    bool m_UpSide = true;
    bool m_BottomSide = true;
    DisposableGroup m_deviceChanges;
};

}  // namespace tidora
