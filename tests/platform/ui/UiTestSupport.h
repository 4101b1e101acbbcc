/*
 * Gives UI tests a fixed 1080 × 1920 screen, one-call builders for canvases and child rectangles,
 * and a tolerance check for boxes. A canvas comes first, since the rectangle helpers hang their
 * child under an object they are given.
 */
#pragma once

#include <string>

#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiScreen.h"
#include "support/TestEngine.h"

namespace tidora::test {

// A scene with a screen of its own and helpers to build UI trees in a few lines.
class UiTest : public EngineTest {
protected:
    // The canvas keeps a pointer to the fixture's own screen, so sizes don't depend on the
    // machine.
    Canvas& MakeCanvas(std::string name = "Canvas", int sortOrder = 0) {
        SceneObject& object = scenes.CreateObject(std::move(name));
        Canvas& canvas = object.AddComponent<Canvas>();
        canvas.SetScreen(&screen);
        canvas.SetSortOrder(sortOrder);
        return canvas;
    }

    // A child with a rectangle pinned at `anchor` (also its pivot).
    UiRect& Pinned(SceneObject& parent, std::string name, Vector2 anchor, Vector2 size,
                   Vector2 position = {}) {
        UiRect& rect = parent.CreateChild(std::move(name)).AddComponent<UiRect>();
        rect.Pin(anchor, size, position);
        return rect;
    }

    UiRect& Stretched(SceneObject& parent, std::string name, UiPadding insets = {}) {
        UiRect& rect = parent.CreateChild(std::move(name)).AddComponent<UiRect>();
        rect.Stretch(insets);
        return rect;
    }

    static UiBox Box(const UiRect& rect) { return rect.SurfaceBox(); }

    UiScreen screen{{1080, 1920}};
};

// Each argument is evaluated once, into a local. A braced UiBox must be passed in parentheses, or
// the preprocessor splits it at its commas. The do/while makes the macro a single statement.
#define EXPECT_BOX_NEAR(actual, expected, tolerance)              \
    do {                                                          \
        const ::tidora::UiBox a_ = (actual), e_ = (expected);     \
        EXPECT_NEAR(a_.x, e_.x, tolerance) << "x";                \
        EXPECT_NEAR(a_.y, e_.y, tolerance) << "y";                \
        EXPECT_NEAR(a_.width, e_.width, tolerance) << "width";    \
        EXPECT_NEAR(a_.height, e_.height, tolerance) << "height"; \
    } while (false)

}  // namespace tidora::test
