#pragma once

#include <array>

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/ui/UiGeometry.h"

namespace tidora {

class ComponentTypes;
class TypeRegistry;

class Canvas;

// The rectangle of a UI object, placed relative to its parent's rectangle:
//
//   anchors     two points of the parent's rectangle, as fractions (0..1) of its size; equal
//               anchors pin the object to one point, different ones stretch it with the parent
//   pivot       the point of this rectangle (as fractions of its size) that is placed, scaled
//               and rotated about
//   anchored    the offset of the pivot from the point the anchors give for it
//   position
//   size delta  the size minus the anchors' span: the plain size for pinned anchors, the margin
//               (negative to shrink) for stretched ones
//
// Offsets are the other way to say the same: the distance of the lower-left corner from the lower
// anchor and of the upper-right corner from the upper anchor. The local scale of the object's
// transform scales the rectangle about its pivot (pop-in animations use it), and the turn of its
// local rotation about z turns it about its pivot, with its children (a cursor that leans); turns
// about the other axes are not applied to UI rectangles.
//
// Computed values (Rect, corners, conversions) are those of the last `Canvas::RebuildLayout()`;
// the event system and the draw list rebuild before they read them.
class UiRect : public Component {
public:
    // Makes the type and its fields known to content files.
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    Vector2 AnchorMin() const { return m_anchorMin; }
    Vector2 AnchorMax() const { return m_anchorMax; }
    Vector2 Pivot() const { return m_pivot; }
    Vector2 AnchoredPosition() const { return m_anchoredPosition; }
    Vector2 SizeDelta() const { return m_sizeDelta; }
    void SetAnchorMin(Vector2 anchor) { m_anchorMin = anchor; }
    void SetAnchorMax(Vector2 anchor) { m_anchorMax = anchor; }
    void SetAnchors(Vector2 min, Vector2 max) {
        m_anchorMin = min;
        m_anchorMax = max;
    }
    void SetPivot(Vector2 pivot) { m_pivot = pivot; }
    void SetAnchoredPosition(Vector2 position) { m_anchoredPosition = position; }
    void SetSizeDelta(Vector2 size) { m_sizeDelta = size; }

    // Lower-left corner relative to the lower anchor, upper-right relative to the upper anchor.
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    // Each keeps the other corner where it is.
    void SetOffsetMin(Vector2 offset);
    void SetOffsetMax(Vector2 offset);

    // Pins to `anchorAndPivot` of the parent (e.g. {0.5, 0} = bottom centre) with the given size.
    void Pin(Vector2 anchorAndPivot, Vector2 size, Vector2 position = {});
    // Fills the parent, inset by `insets` (canvas units).
    void Stretch(UiPadding insets = {});

    // ---- results of the last layout
    // The rectangle in its own space: origin at the pivot, in canvas units.
    UiBox Rect() const { return m_rect; }
    // The rectangle on the canvas surface before its turn: screen pixels for a screen-space
    // canvas, the canvas object's local units for a world-space one. It is turned by
    // SurfaceAngle about SurfacePivot.
    UiBox SurfaceBox() const;
    // The turn on the surface, radians counter-clockwise: the own turn plus every ancestor's.
    float SurfaceAngle() const { return m_angle; }
    // The pivot on the canvas surface, which the turn goes about.
    Vector2 SurfacePivot() const { return m_origin; }
    // A point of the rectangle's own space on the canvas surface, turn included.
    Vector2 LocalToSurface(Vector2 local) const;
    // Whether a point of the canvas surface falls inside the turned rectangle (edges included).
    bool ContainsSurfacePoint(Vector2 surface) const;
    // Lower-left, upper-left, upper-right, lower-right, turned: in screen pixels (z = 0) on a
    // screen-space canvas, in world units on a world-space one.
    std::array<Vector3, 4> WorldCorners() const;
    // The screen pixel of a point given in this rectangle's own space; nothing when the canvas
    // is world-space and has no camera.
    bool LocalToScreenPoint(Vector2 local, Vector2& screen) const;
    // The point of this rectangle's own space under a screen pixel (on the plane of a world-space
    // canvas, through its camera). False when it cannot be found.
    bool ScreenPointToLocal(Vector2 screen, Vector2& local) const;
    // Whether a screen pixel falls inside the rectangle.
    bool ContainsScreenPoint(Vector2 screen) const;

    // The canvas this rectangle was last laid out under, or null.
    Canvas* OwnerCanvas() const { return m_canvas; }

private:
    friend class Canvas;

    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_anchoredPosition;
    Vector2 m_sizeDelta{100, 100};

    // Layout results: own space → canvas surface is `surface = m_origin + turn(m_angle, m_scale ∘ local)`.
    UiBox m_rect;
    Vector2 m_origin;
    Vector2 m_scale{1, 1};
    float m_angle = 0;
    Canvas* m_canvas = nullptr;
};

}  // namespace tidora
