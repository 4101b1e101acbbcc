/*
 * Measures a curve once, at construction, into a table of running lengths, then finds positions by
 * searching that table, so equal steps of t cover nearly equal distances. The constructor samples
 * each segment through SegmentPoint; PointAt turns a share of the length back into a segment and
 * parameter and calls SegmentPoint again.
 */
#include "platform/tween/CatmullRomPath.h"

#include <algorithm>

namespace tidora {

CatmullRomPath::CatmullRomPath(std::vector<Vector3> points, int subdivisions)
    : m_subdivisions(std::max(subdivisions, 1)) {
    for (const Vector3& point : points) {
        if (m_points.empty() || point != m_points.back()) {
            m_points.push_back(point);
        }
    }
    if (m_points.size() < 2) {
        // The table stays empty here and Length() is 0; PointAt returns before it would read the
        // table.
        return;
    }
    const size_t segments = m_points.size() - 1;
    m_lengths.reserve(segments * m_subdivisions + 1);
    m_lengths.push_back(0.0f);
    for (size_t segment = 0; segment < segments; ++segment) {
        Vector3 previous = m_points[segment];
        for (int step = 1; step <= m_subdivisions; ++step) {
            const Vector3 next = SegmentPoint(segment, static_cast<float>(step) / m_subdivisions);
            m_lengths.push_back(m_lengths.back() + Vector3::Distance(previous, next));
            previous = next;
        }
    }
}

Vector3 CatmullRomPath::SegmentPoint(size_t segment, float u) const {
    const size_t last = m_points.size() - 1;
    const Vector3 p1 = m_points[segment];
    const Vector3 p2 = m_points[std::min(segment + 1, last)];
    // Beyond the ends the curve runs on along the end segments.
    const Vector3 p0 = segment > 0 ? m_points[segment - 1] : p1 * 2.0f - p2;
    const Vector3 p3 = segment + 2 <= last ? m_points[segment + 2] : p2 * 2.0f - p1;
    const float u2 = u * u;
    const float u3 = u2 * u;
    // At u = 0 this gives p1, and at u = 1 the other terms cancel and leave p2, so neighbouring
    // segments meet at their shared point.
    return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
           0.5f;
}

Vector3 CatmullRomPath::PointAt(float t) const {
    if (m_points.empty()) {
        return {};
    }
    if (t <= 0.0f || m_points.size() == 1) {
        return m_points.front();
    }
    if (t >= 1.0f) {
        return m_points.back();
    }
    const float wanted = t * Length();
    // The first sample at or beyond the wanted length ends the piece the point lies on.
    const auto at = std::lower_bound(m_lengths.begin() + 1, m_lengths.end(), wanted);
    const size_t sample = std::min(static_cast<size_t>(at - m_lengths.begin()), m_lengths.size() - 1);
    const float pieceStart = m_lengths[sample - 1];
    const float pieceLength = m_lengths[sample] - pieceStart;
    const float share = pieceLength > 0.0f ? (wanted - pieceStart) / pieceLength : 0.0f;
    // Sample k ends piece k - 1: with 10 subdivisions, sample 14 gives piece 13 in segment 1, and
    // a share of 0.5 makes u (3 + 0.5) / 10 = 0.35.
    const size_t piece = sample - 1;
    const size_t segment = piece / m_subdivisions;
    const float u = (static_cast<float>(piece % m_subdivisions) + share) / m_subdivisions;
    return SegmentPoint(segment, u);
}

}  // namespace tidora
