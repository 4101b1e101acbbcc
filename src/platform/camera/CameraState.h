#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"

namespace tidora {

// The lens a virtual camera asks for.
struct CameraLens {
    float fieldOfView = 60.0f;      // vertical, degrees
    float orthographicSize = 5.0f;  // half height in world units
    bool orthographic = false;
    bool operator==(const CameraLens&) const = default;
};

// Where a camera is and what it sees: what a virtual camera computes and a brain writes.
struct CameraState {
    Vector3 position;
    Quaternion rotation;
    CameraLens lens;

    // Position and lens numbers by linear steps, rotation by the shorter arc; `t` in 0..1. The
    // projection kind switches half way, where a blend between the two kinds is least seen.
    static CameraState Lerp(const CameraState& from, const CameraState& to, float t);
};

}  // namespace tidora
