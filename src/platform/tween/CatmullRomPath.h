#pragma once

#include <vector>

#include "platform/math/Vector.h"

namespace tidora {

// A smooth curve through points in order (uniform Catmull-Rom; the ends continue straight on),
// travelled at constant speed: each segment is measured with `subdivisions` straight pieces and
// a position along the path is found by its share of the measured length.
class CatmullRomPath {
public:
    static constexpr int DEFAULT_SUBDIVISIONS = 10;

    CatmullRomPath() = default;
    // Consecutive repeats of a point are dropped. Fewer than 1 subdivision counts as 1.
    explicit CatmullRomPath(std::vector<Vector3> points, int subdivisions = DEFAULT_SUBDIVISIONS);

    const std::vector<Vector3>& Points() const { return m_points; }
    float Length() const { return m_lengths.empty() ? 0.0f : m_lengths.back(); }

    // The point at share `t` of the length: exactly the first point at t ≤ 0 and the last at t ≥ 1.
    // No points give the origin.
    Vector3 PointAt(float t) const;
    // Point on segment `segment` (from point `segment` to the next) at curve parameter `u` in 0..1.
    Vector3 SegmentPoint(size_t segment, float u) const;

private:
    std::vector<Vector3> m_points;
    int m_subdivisions = DEFAULT_SUBDIVISIONS;
    std::vector<float> m_lengths;  // length up to each sample, segment by segment
};

}  // namespace tidora
