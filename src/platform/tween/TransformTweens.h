#pragma once

#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"
#include "platform/tween/CatmullRomPath.h"
#include "platform/tween/Tween.h"

namespace tidora {
class Transform;
}

// Tweens of a scene object's transform. Each one targets the transform's scene object (so
// `TweenManager::Kill(&object)` or `Kill(&transform)` stops it) and dies with it: once the
// object is destroyed the tween is killed and never writes again. Start values are read when
// the tween first plays. Euler angles are in degrees.
namespace tidora::tweens {

Tween MoveTo(Transform& transform, Vector3 position, float seconds);
Tween LocalMoveTo(Transform& transform, Vector3 localPosition, float seconds);

// Moves to `position` while hopping `jumps` times, each hop `power` high along the up axis
// (the world's, or the parent's for a local jump).
Tween JumpTo(Transform& transform, Vector3 position, float power, int jumps, float seconds);
Tween LocalJumpTo(Transform& transform, Vector3 localPosition, float power, int jumps, float seconds);

// Turns to an absolute rotation, the shorter way round.
Tween RotateTo(Transform& transform, Quaternion rotation, float seconds);
Tween RotateTo(Transform& transform, Vector3 eulerDegrees, float seconds);
Tween LocalRotateTo(Transform& transform, Quaternion localRotation, float seconds);
Tween LocalRotateTo(Transform& transform, Vector3 localEulerDegrees, float seconds);
// Turns by angles added to the rotation it starts from, about the world axes or the object's
// own axes. The angle itself is tweened, so a turn by 360° goes all the way round.
Tween RotateBy(Transform& transform, Vector3 eulerDegrees, float seconds);
Tween LocalRotateBy(Transform& transform, Vector3 eulerDegrees, float seconds);

Tween ScaleTo(Transform& transform, Vector3 localScale, float seconds);
Tween ScaleTo(Transform& transform, float uniformScale, float seconds);

// Along a Catmull-Rom path from where the object is through `waypoints` (world or local
// positions) at constant speed, each segment measured with `subdivisions` pieces.
Tween PathTo(Transform& transform, std::vector<Vector3> waypoints, float seconds,
             int subdivisions = CatmullRomPath::DEFAULT_SUBDIVISIONS);
Tween LocalPathTo(Transform& transform, std::vector<Vector3> localWaypoints, float seconds,
                  int subdivisions = CatmullRomPath::DEFAULT_SUBDIVISIONS);

}  // namespace tidora::tweens
