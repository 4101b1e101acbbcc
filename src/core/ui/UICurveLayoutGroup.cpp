/*
 * Spreads the active children of a UI rectangle evenly along a curve. CurveLength treats the curve
 * as a chain of straight pieces and adds them up, UpdateLayout divides that length among the
 * children, and PointAtLength walks the same pieces to turn each share back into a point.
 * Distances are measured in the curve's own units and the point is stretched to the rectangle
 * afterwards, so a non-square rectangle can make the visible gaps uneven.
 */
#include "core/ui/UICurveLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include <algorithm>
#include "core/ui/SceneNodeUtils.h"
#include "platform/content/ComponentTypes.h"
#include "platform/types/TypeBuilder.h"
#include "platform/ui/UiRect.h"

namespace tidora {

namespace {

// Sums of float segment lengths drift from the total by a few ulps; a child at the very end
// must still find its segment.
constexpr float LENGTH_TOLERANCE = 1e-4f;

float Distance(Vector2 a, Vector2 b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

}  // namespace

float UICurveLayoutGroup::CurveLength() const {
    if (!HasCurve()) {
        return 0;
    }
    // PointAtLength must cut the curve into the same pieces, or the last child's length would not
    // match the end it finds.
    const float step = 1.0f / static_cast<float>(m_curveStepsCount);
    float length = 0;
    for (int k = 1; k <= m_curveStepsCount; ++k) {
        length +=
            Distance(CurvePoint(step * static_cast<float>(k - 1)), CurvePoint(step * static_cast<float>(k)));
    }
    return length;
}

std::optional<Vector2> UICurveLayoutGroup::PointAtLength(float length) const {
    if (!HasCurve()) {
        return std::nullopt;
    }
    const float step = 1.0f / static_cast<float>(m_curveStepsCount);
    float walked = 0;
    for (int k = 1; k <= m_curveStepsCount; ++k) {
        const float t0 = step * static_cast<float>(k - 1);
        const float segment = Distance(CurvePoint(t0), CurvePoint(step * static_cast<float>(k)));
        if (walked + segment + LENGTH_TOLERANCE >= length) {
            // Example with four pieces of length 0.25 and a length of 0.6: the third piece is the
            // first to reach it, walked is 0.5, the fraction is 0.4 and t is 0.5 + 0.4 * 0.25 =
            // 0.6. The clamp holds a length found only through the tolerance at the piece's end; a
            // piece of zero length yields its start, which avoids a division by zero.
            const float fraction = segment > 0 ? std::clamp((length - walked) / segment, 0.0f, 1.0f) : 0.0f;
            return CurvePoint(t0 + fraction * step);
        }
        walked += segment;
    }
    return std::nullopt;
}

void UICurveLayoutGroup::UpdateLayout() {
    UiRect* self = GetComponent<UiRect>();
    if (self == nullptr) {
        return;
    }
    std::vector<UiRect*> children;
    for (SceneObject* child : SceneNodeUtils::GetActiveChildren(&Object())) {
        // Active children without a UiRect take no place in the spacing.
        if (UiRect* rect = child->GetComponent<UiRect>()) {
            children.push_back(rect);
        }
    }
    if (children.empty()) {
        return;
    }
    const float length = CurveLength();
    const size_t count = children.size();
    // The first and last child sit on the curve's two ends, hence count - 1 gaps: length 1 and
    // three children give 0, 0.5 and 1. A lone child has no gap and gets the fixed length 0.5
    // below.
    const float spacing = count > 1 ? length / static_cast<float>(count - 1) : 0.0f;
    const UiBox area = self->Rect();
    for (size_t i = 0; i < count; ++i) {
        const float wanted = count > 1 ? spacing * static_cast<float>(i) : 0.5f;
        const std::optional<Vector2> point = PointAtLength(wanted);
        const Vector2 local =
            point ? Vector2{area.XMin() + point->x * area.width, area.YMin() + point->y * area.height}
                  : Vector2{};
        // The child's pivot goes to `local`: its position is what is left after its anchors.
        UiRect& child = *children[i];
        const Vector2 anchorMin{area.XMin() + child.AnchorMin().x * area.width,
                                area.YMin() + child.AnchorMin().y * area.height};
        const Vector2 anchorMax{area.XMin() + child.AnchorMax().x * area.width,
                                area.YMin() + child.AnchorMax().y * area.height};
        // The point of the anchor box that matches the child's pivot. With area.XMin() -100 and
        // width 200, anchors 0 and 1 and pivot 0.5 give x 0, so a wanted x of 50 is stored as 50;
        // with both anchors at 0 the reference is -100 and 150 is stored.
        const Vector2 reference{anchorMin.x + (anchorMax.x - anchorMin.x) * child.Pivot().x,
                                anchorMin.y + (anchorMax.y - anchorMin.y) * child.Pivot().y};
        child.SetAnchoredPosition(local - reference);
    }
}

// The curve's keys as points: x the time, y the value; linear between them.
void UICurveLayoutGroup::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<UICurveLayoutGroup>("Tidora.Core.UI.UICurveLayoutGroup", "Tidora.Core.UI")
        .Property(
            "m_animationCurve",
            [](const UICurveLayoutGroup& group) {
                std::vector<Vector2> points;
                for (const Keyframe& key : group.m_animationCurve.keys) {
                    points.push_back({key.time, key.value});
                }
                return points;
            },
            [](UICurveLayoutGroup& group, std::vector<Vector2> points) {
                std::vector<Keyframe> keys;
                for (const Vector2& point : points) {
                    keys.push_back({point.x, point.y, KeyInterpolation::Linear});
                }
                // Content may list the points in any order; the sort is stable, so points with
                // equal times keep theirs.
                std::stable_sort(keys.begin(), keys.end(),
                                 [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
                group.SetCurve(std::move(keys));
            })
        .Field("m_curveStepsCount", &UICurveLayoutGroup::m_curveStepsCount);
    components.Add<UICurveLayoutGroup>(registry);
}

}  // namespace tidora
