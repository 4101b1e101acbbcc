#pragma once

#include "platform/reactive/Event.h"

namespace tidora {

// The size of the display in pixels; each engine has one (`Engine::GetScreen()`), 1080 × 1920
// (portrait) until the window or a test says otherwise. Cameras read their engine's screen on
// every call, so a size change applies at once.
class Screen {
public:
    static constexpr int DEFAULT_WIDTH = 1080;
    static constexpr int DEFAULT_HEIGHT = 1920;

    explicit Screen(int width = DEFAULT_WIDTH, int height = DEFAULT_HEIGHT);
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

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
};

}  // namespace tidora
