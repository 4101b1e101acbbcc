#pragma once

#include "platform/reactive/Event.h"

namespace tidora {

// The size of the display in pixels. One live instance is current: the most recently created
// one that still exists (the window makes one; a test may make its own), and while there is
// none, a built-in default of 1080 × 1920 (portrait). Cameras read the current screen on every
// call, so a size change applies at once.
class Screen {
public:
    static constexpr int DEFAULT_WIDTH = 1080;
    static constexpr int DEFAULT_HEIGHT = 1920;

    explicit Screen(int width = DEFAULT_WIDTH, int height = DEFAULT_HEIGHT);
    ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    static Screen& Current();

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    float Aspect() const { return static_cast<float>(m_width) / static_cast<float>(m_height); }
    // A size that is not positive on both axes is logged and ignored.
    void SetSize(int width, int height);

    // (width, height), raised after a change of size only.
    Event<int, int> EventSizeChanged;

private:
    int m_width;
    int m_height;
    Screen* m_previous;
};

}  // namespace tidora
