/*
 * Stores the display size before raising the change event, so a listener that reads the screen
 * sees the size it was sent.
 */
#include "platform/camera/Screen.h"

#include "platform/log/Log.h"

namespace tidora {

// Defaults go in first, because SetSize stores nothing when it rejects a size.
Screen::Screen(int width, int height) : m_width(DEFAULT_WIDTH), m_height(DEFAULT_HEIGHT) {
    SetSize(width, height);
}

void Screen::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::WarningFormat("Screen size {0}x{1} ignored: both sides must be positive.", width, height);
        return;
    }
    if (width == m_width && height == m_height) {
        return;
    }
    m_width = width;
    m_height = height;
    EventSizeChanged.Raise(width, height);
}

}  // namespace tidora
