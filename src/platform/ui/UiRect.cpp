/*
 * Converts between the ways of describing a UI rectangle and maps points between its own space,
 * the canvas surface and the screen. The setters only change the authored anchors, pivot, position
 * and size delta; the conversions read the origin, scale, angle and canvas left by the last
 * layout, so an edit shows in them only after the next one. Going outwards a point is scaled,
 * turned, then moved to the origin, and the way back undoes these steps in reverse.
 */
#include "platform/ui/UiRect.h"

#include <cmath>

#include "platform/content/ComponentTypes.h"
#include "platform/scene/Transform.h"
#include "platform/types/TypeBuilder.h"
#include "platform/ui/Canvas.h"

namespace tidora {

namespace {

// `v` turned counter-clockwise by `angle` radians; exactly `v` without a turn.
Vector2 Turn(Vector2 v, float angle) {
    // Unturned rectangles skip the trigonometry.
    if (angle == 0) {
        return v;
    }
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

Vector2 UiRect::OffsetMin() const {
    // The parent's size cancels out: offsets depend on size delta, pivot and position only.
    return {m_anchoredPosition.x - m_sizeDelta.x * m_pivot.x,
            m_anchoredPosition.y - m_sizeDelta.y * m_pivot.y};
}

Vector2 UiRect::OffsetMax() const {
    return {m_anchoredPosition.x + m_sizeDelta.x * (1 - m_pivot.x),
            m_anchoredPosition.y + m_sizeDelta.y * (1 - m_pivot.y)};
}

void UiRect::SetOffsetMin(Vector2 offset) {
    // Read before any field changes, since the upper corner is derived from the same size and
    // position. With pivot 0.5, size 100 and position 0, moving the lower offset from -50 to -30
    // gives size 80 and position 10, and the upper offset stays at 50.
    const Vector2 max = OffsetMax();
    m_sizeDelta = max - offset;
    m_anchoredPosition = {offset.x + m_sizeDelta.x * m_pivot.x, offset.y + m_sizeDelta.y * m_pivot.y};
}

void UiRect::SetOffsetMax(Vector2 offset) {
    const Vector2 min = OffsetMin();
    m_sizeDelta = offset - min;
    m_anchoredPosition = {min.x + m_sizeDelta.x * m_pivot.x, min.y + m_sizeDelta.y * m_pivot.y};
}

void UiRect::Pin(Vector2 anchorAndPivot, Vector2 size, Vector2 position) {
    m_anchorMin = m_anchorMax = m_pivot = anchorAndPivot;
    m_sizeDelta = size;
    m_anchoredPosition = position;
}

void UiRect::Stretch(UiPadding insets) {
    m_anchorMin = {0, 0};
    m_anchorMax = {1, 1};
    // The first call still keeps the old upper corner; the second settles it. Insets of 10 left
    // and right end as a size delta of -20.
    SetOffsetMin({insets.left, insets.bottom});
    SetOffsetMax({-insets.right, -insets.top});
}

UiBox UiRect::SurfaceBox() const {
    const Vector2 a = m_origin + Vector2{m_scale.x * m_rect.XMin(), m_scale.y * m_rect.YMin()};
    const Vector2 b = m_origin + Vector2{m_scale.x * m_rect.XMax(), m_scale.y * m_rect.YMax()};
    // A negative scale mirrors the rectangle and swaps its corners, so they are sorted again:
    // -50..30 at scale -1 becomes -30..50 around the origin.
    return UiBox::FromMinMax({std::min(a.x, b.x), std::min(a.y, b.y)},
                             {std::max(a.x, b.x), std::max(a.y, b.y)});
}

Vector2 UiRect::LocalToSurface(Vector2 local) const {
    return m_origin + Turn({m_scale.x * local.x, m_scale.y * local.y}, m_angle);
}

bool UiRect::ContainsSurfacePoint(Vector2 surface) const {
    // Turned back about the pivot, the point meets the unturned box.
    return SurfaceBox().Contains(m_origin + Turn(surface - m_origin, -m_angle));
}

std::array<Vector3, 4> UiRect::WorldCorners() const {
    const UiBox box = SurfaceBox();
    const std::array<Vector2, 4> surface{Vector2{box.XMin(), box.YMin()},
                                         {box.XMin(), box.YMax()},
                                         {box.XMax(), box.YMax()},
                                         {box.XMax(), box.YMin()}};
    std::array<Vector3, 4> corners;
    for (size_t i = 0; i < 4; ++i) {
        const Vector2 turned = m_origin + Turn(surface[i] - m_origin, m_angle);
        // Without a canvas the surface point is used as it is, at z = 0.
        corners[i] = m_canvas ? m_canvas->SurfaceToWorld(turned) : Vector3{turned.x, turned.y, 0};
    }
    return corners;
}

bool UiRect::LocalToScreenPoint(Vector2 local, Vector2& screen) const {
    const Vector2 surface = LocalToSurface(local);
    if (!m_canvas) {
        screen = surface;
        return true;
    }
    return m_canvas->SurfaceToScreen(surface, screen);
}

bool UiRect::ScreenPointToLocal(Vector2 screen, Vector2& local) const {
    Vector2 surface = screen;
    if (m_canvas && !m_canvas->ScreenToSurface(screen, surface)) {
        return false;
    }
    // A rectangle scaled to zero, as at the start of a pop-in, has no inverse; `local` is left
    // unwritten.
    if (m_scale.x == 0 || m_scale.y == 0) {
        return false;
    }
    const Vector2 offset = Turn(surface - m_origin, -m_angle);
    local = {offset.x / m_scale.x, offset.y / m_scale.y};
    return true;
}

bool UiRect::ContainsScreenPoint(Vector2 screen) const {
    Vector2 surface = screen;
    if (m_canvas && !m_canvas->ScreenToSurface(screen, surface)) {
        return false;
    }
    return ContainsSurfacePoint(surface);
}

void UiRect::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    // Only the authored values are registered; layout results are computed again.
    registry.Register<UiRect>("Tidora.UI.UiRect", "Tidora.UI")
        .Property("m_anchorMin", &UiRect::AnchorMin, &UiRect::SetAnchorMin)
        .Property("m_anchorMax", &UiRect::AnchorMax, &UiRect::SetAnchorMax)
        .Property("m_pivot", &UiRect::Pivot, &UiRect::SetPivot)
        .Property("m_anchoredPosition", &UiRect::AnchoredPosition, &UiRect::SetAnchoredPosition)
        .Property("m_sizeDelta", &UiRect::SizeDelta, &UiRect::SetSizeDelta);
    components.Add<UiRect>(registry);
}

}  // namespace tidora
