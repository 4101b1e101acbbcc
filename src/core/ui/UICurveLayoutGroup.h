#pragma once

#include <optional>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

namespace tidora {

class ComponentTypes;
class TypeRegistry;

class UiRect;

// Spreads the active children of a UI rectangle evenly along a curve y(t), t in 0..1, drawn over
// the rectangle: t runs across its width and y(t) up its height. A child whose arc length the
// curve does not reach (no curve at all, say) goes to the rectangle's pivot. The curve is measured as a
// polyline of `m_curveStepsCount` segments, and the children are placed at equal arc lengths
// from its start to its end (a single child at arc length 0.5).
//
// It is a design-time layout: `UpdateLayout()` runs when asked (after the rectangle has been laid
// out), not on every layout pass.
//
// Content fields: "m_animationCurve" (the keys as points {"x": t, "y": value}, linear between
// them) and "m_curveStepsCount" (default 50).
class UICurveLayoutGroup : public Component {
public:
    // Makes the type and its fields known to content files.
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    void SetCurve(std::vector<Keyframe> keys) { m_animationCurve.keys = std::move(keys); }
    void SetCurveStepsCount(int steps) { m_curveStepsCount = steps; }

    void UpdateLayout();

    // The polyline length of the curve over the unit square; 0 without a curve or with fewer than
    // two steps.
    float CurveLength() const;
    // The point of the unit square at arc length `length` along the polyline, as (t, y(t));
    // nothing when no segment reaches that length.
    std::optional<Vector2> PointAtLength(float length) const;

private:
    Vector2 CurvePoint(float t) const { return {t, m_animationCurve.Evaluate(t)}; }
    bool HasCurve() const { return !m_animationCurve.keys.empty() && m_curveStepsCount >= 2; }

    AnimationCurve m_animationCurve;
    int m_curveStepsCount = 50;
};

}  // namespace tidora
