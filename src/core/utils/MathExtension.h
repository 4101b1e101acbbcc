#pragma once

#include <algorithm>

namespace tidora {

class MathExtension {
public:
    // From `a` (t = 0) to `b` (t = 1) in double precision, for amounts too large for a float;
    // `t` is clamped to 0..1.
    static double Lerp(double a, double b, float t) {
        return (b - a) * static_cast<double>(std::clamp(t, 0.0f, 1.0f)) + a;
    }
};

}  // namespace tidora
