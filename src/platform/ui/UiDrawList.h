#pragma once

#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/ui/UiFont.h"
#include "platform/ui/UiGeometry.h"

namespace tidora {

class SceneManager;

enum class UiDrawKind {
    RoundedRect,   // fill, optional border and drop shadow; radius 0 is a plain rectangle
    GradientRect,  // like RoundedRect, filled from `color` to `color2`
    Circle,        // an ellipse filling `box`, with optional border and shadow
    ImageQuad,     // a sprite stretched, nine-sliced or partly filled over `box`
    TextRun,       // one run of text of one style on one line
};

enum class UiGradientDirection { TopToBottom, LeftToRight };

enum class UiImageMode { Simple, Sliced, Filled };
enum class UiFillMethod { Horizontal, Vertical, Radial };

// One thing to draw, in screen pixels (origin at the lower-left corner, y up). Sizes (radius,
// border, shadow, font size) are in pixels too, already multiplied by the canvas scale. Colours
// carry the alpha of enclosing canvas groups. Only the fields of its kind are meaningful.
struct UiDrawCommand {
    UiDrawKind kind = UiDrawKind::RoundedRect;
    UiBox box;
    Color color = Color::White();
    int canvasSortOrder = 0;

    // shapes
    Color color2 = Color::White();
    UiGradientDirection gradient = UiGradientDirection::TopToBottom;
    float radius = 0;
    float borderWidth = 0;
    Color borderColor = Color::Clear();
    Color shadowColor = Color::Clear();
    Vector2 shadowOffset;
    float shadowSoftness = 0;

    // images
    std::string sprite;
    UiImageMode imageMode = UiImageMode::Simple;
    UiPadding slices;  // nine-slice border, pixels of the box kept unstretched
    UiFillMethod fillMethod = UiFillMethod::Horizontal;
    float fillAmount = 1;
    bool fillFromEnd = false;   // linear fills grow from the right or the top
    bool fillClockwise = true;  // radial fills start at the top

    // The part of `box` a linear fill covers (all of it for the other modes).
    UiBox FilledBox() const {
        if (imageMode != UiImageMode::Filled || fillMethod == UiFillMethod::Radial) {
            return box;
        }
        UiBox part = box;
        if (fillMethod == UiFillMethod::Horizontal) {
            part.width = box.width * fillAmount;
            part.x = fillFromEnd ? box.XMax() - part.width : box.x;
        } else {
            part.height = box.height * fillAmount;
            part.y = fillFromEnd ? box.YMax() - part.height : box.y;
        }
        return part;
    }

    // text: `box` spans the run, `baseline` is the pen start on the baseline
    std::string text;
    float fontSize = 0;
    UiFontWeight weight = UiFontWeight::Medium;
    Vector2 baseline;
    bool tabularDigits = false;

    // A turned element: everything above is given before the turn, which goes `rotation` radians
    // counter-clockwise about `pivot` (screen pixels).
    float rotation = 0;
    Vector2 pivot;
};

// Everything the UI draws this frame, back to front.
struct UiDrawList {
    std::vector<UiDrawCommand> commands;

    void Clear() { commands.clear(); }
    size_t Size() const { return commands.size(); }
};

// Lays out every enabled canvas of `scenes` and fills `list` with their elements, canvases in
// draw order (camera and world canvases under overlay ones, then by sort order), elements in
// hierarchy order.
void BuildUiDrawList(SceneManager& scenes, UiDrawList& list);

}  // namespace tidora
