#include "platform/ui/UiRect.h"

#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"

namespace tidora {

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
    SetOffsetMin({insets.left, insets.bottom});
    SetOffsetMax({-insets.right, -insets.top});
}

UiBox UiRect::SurfaceBox() const {
    const Vector2 a = m_origin + Vector2{m_scale.x * m_rect.XMin(), m_scale.y * m_rect.YMin()};
    const Vector2 b = m_origin + Vector2{m_scale.x * m_rect.XMax(), m_scale.y * m_rect.YMax()};
    return UiBox::FromMinMax({std::min(a.x, b.x), std::min(a.y, b.y)},
                             {std::max(a.x, b.x), std::max(a.y, b.y)});
}

std::array<Vector3, 4> UiRect::WorldCorners() const {
    const UiBox box = SurfaceBox();
    const std::array<Vector2, 4> surface{Vector2{box.XMin(), box.YMin()},
                                         {box.XMin(), box.YMax()},
                                         {box.XMax(), box.YMax()},
                                         {box.XMax(), box.YMin()}};
    std::array<Vector3, 4> corners;
    for (size_t i = 0; i < 4; ++i) {
        corners[i] = m_canvas ? m_canvas->SurfaceToWorld(surface[i]) : Vector3{surface[i].x, surface[i].y, 0};
    }
    return corners;
}

bool UiRect::LocalToScreenPoint(Vector2 local, Vector2& screen) const {
    const Vector2 surface = m_origin + Vector2{m_scale.x * local.x, m_scale.y * local.y};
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
    if (m_scale.x == 0 || m_scale.y == 0) {
        return false;
    }
    local = {(surface.x - m_origin.x) / m_scale.x, (surface.y - m_origin.y) / m_scale.y};
    return true;
}

bool UiRect::ContainsScreenPoint(Vector2 screen) const {
    Vector2 local;
    return ScreenPointToLocal(screen, local) && m_rect.Contains(local);
}

}  // namespace tidora
