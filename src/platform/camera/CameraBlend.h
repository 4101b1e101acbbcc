#pragma once

#include <string>

namespace tidora {

enum class BlendCurve {
    Cut,  // the new pose at once
    EaseInOut,
    Linear,
    EaseIn,
    EaseOut,
};

// How a brain moves from one virtual camera to the next.
struct CameraBlend {
    static constexpr float DEFAULT_DURATION = 2.0f;

    BlendCurve curve = BlendCurve::EaseInOut;
    float duration = DEFAULT_DURATION;  // seconds

    static constexpr CameraBlend Cut() { return {BlendCurve::Cut, 0}; }
    bool IsCut() const { return curve == BlendCurve::Cut || duration <= 0; }
    // The share of the way covered at `t` (0..1 of the duration).
    float Evaluate(float t) const;
    bool operator==(const CameraBlend&) const = default;
};

// A blend for one pair of virtual cameras, named by their objects; `CameraBrain::ANY_CAMERA` on
// either side matches every camera.
struct CameraBlendRule {
    std::string from;
    std::string to;
    CameraBlend blend;
};

}  // namespace tidora
