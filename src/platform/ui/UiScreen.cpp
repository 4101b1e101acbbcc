/*
 * Keeps the screen's size, safe area and orientation consistent and tells listeners when they
 * really change. Input is corrected before it is compared, so equivalent values raise nothing.
 */
#include "platform/ui/UiScreen.h"

#include <algorithm>

namespace tidora {

void UiScreen::SetSize(Vector2 size, UiBox safeArea) {
    size = {std::max(size.x, 1.0f), std::max(size.y, 1.0f)};
    if (safeArea.width <= 0 || safeArea.height <= 0) {
        safeArea = {0, 0, size.x, size.y};
    }
    // A safe area reaching past the screen is clipped to it.
    const Vector2 min{std::clamp(safeArea.x, 0.0f, size.x), std::clamp(safeArea.y, 0.0f, size.y)};
    // Starting from min keeps the clamp bounds ordered and the area from turning negative.
    const Vector2 max{std::clamp(safeArea.XMax(), min.x, size.x), std::clamp(safeArea.YMax(), min.y, size.y)};
    safeArea = UiBox::FromMinMax(min, max);
    if (size == m_size && safeArea == m_safeArea) {
        return;
    }
    // Both are stored before the event, which carries only the size, so a listener can read the
    // new safe area.
    m_size = size;
    m_safeArea = safeArea;
    EventResolutionChanged.Raise(m_size);
}

void UiScreen::SetOrientation(ScreenOrientation orientation) {
    if (orientation == ScreenOrientation::FaceUp || orientation == ScreenOrientation::FaceDown ||
        orientation == ScreenOrientation::Unknown || orientation == m_orientation) {
        return;
    }
    m_orientation = orientation;
    EventOrientationChanged.Raise(m_orientation);
}

}  // namespace tidora
