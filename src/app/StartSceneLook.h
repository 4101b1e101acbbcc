#pragma once

#include "platform/math/Vector.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"

namespace tidora {

// The look of the start scene at the 1080 × 1920 reference: the loader camera with its canvas,
// the splash (gradient, publisher logo popping in, title) and the loading screen (game icon,
// name, the pill bar filled as far as its slider and the percent label). The scene's behaviour
// does not depend on it; it is what a window shows.
void DressStartScene(SceneObject& loaderCamera);

// A bold title-style text pinned at `anchor`, adding the rectangle and text when missing.
Text& StyleText(SceneObject& object, Vector2 anchor, Vector2 size, Vector2 offset, float fontSize);

}  // namespace tidora
