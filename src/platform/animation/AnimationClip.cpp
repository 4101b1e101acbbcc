#include "platform/animation/AnimationClip.h"

#include <algorithm>

namespace tidora {

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) {
        return 0;
    }
    // Written so that NaN, which compares false with everything, holds the first value instead of
    // searching past the last key.
    if (!(time > keys.front().time)) {
        return keys.front().value;
    }
    if (time >= keys.back().time) {
        return keys.back().value;
    }
    // The first key after `time`; the one before it starts the segment.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& from = *(next - 1);
    if (from.interpolation == KeyInterpolation::Constant || next->time <= from.time) {
        return from.value;
    }
    const float t = (time - from.time) / (next->time - from.time);
    return from.value + (next->value - from.value) * t;
}

}  // namespace tidora
