#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace tidora {

// The standard named easings. Each maps progress t in 0..1 to eased progress, 0 at t = 0 and 1
// at t = 1; back and elastic overshoot in between.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// An authored easing: any function of progress, such as a keyframed curve.
using EaseFunction = std::function<float(float)>;

float Evaluate(Ease ease, float t);

// Names as authored in data ("OutBack", "InOutCubic"); nothing for an unknown name.
std::string_view ToString(Ease ease);
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace tidora
