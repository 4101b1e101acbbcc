#pragma once

#include "platform/math/Vector.h"

namespace tidora {

class BoxCollider;
class SceneObject;

// Where a ray met a collider. The pointers are valid for the rest of the frame at least (scene
// objects are torn down at the end of a frame).
struct RaycastHit {
    BoxCollider* collider = nullptr;
    SceneObject* object = nullptr;  // the collider's object
    Vector3 point;                  // in world space
    Vector3 normal;                 // world normal of the face that was hit, unit length
    float distance = 0;             // from the ray's origin, in world units
};

}  // namespace tidora
