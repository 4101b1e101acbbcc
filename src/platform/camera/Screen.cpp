#include "platform/camera/Screen.h"

#include "platform/log/Log.h"

namespace tidora {

namespace {

Screen* g_current = nullptr;

}  // namespace

Screen::Screen(int width, int height)
    : m_width(DEFAULT_WIDTH), m_height(DEFAULT_HEIGHT), m_previous(g_current) {
    SetSize(width, height);
    g_current = this;
}

Screen::~Screen() {
    // Screens normally go in reverse order of creation; one that goes out of order is unlinked
    // from the chain so that Current() never returns a dead screen.
    if (g_current == this) {
        g_current = m_previous;
        return;
    }
    for (Screen* s = g_current; s; s = s->m_previous) {
        if (s->m_previous == this) {
            s->m_previous = m_previous;
            return;
        }
    }
}

Screen& Screen::Current() {
    if (g_current) {
        return *g_current;
    }
    static Screen* fallback = [] {
        // Made once, outside the chain of live screens.
        auto* screen = new Screen(DEFAULT_WIDTH, DEFAULT_HEIGHT);
        g_current = screen->m_previous;
        screen->m_previous = nullptr;
        return screen;
    }();
    return *fallback;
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
