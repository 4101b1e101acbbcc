#pragma once

#include <vector>

#include "core/modules/ConfigAsset.h"
#include "platform/math/Color.h"
#include "platform/tween/Ease.h"

namespace tidora {

class TypeRegistry;

// The sectors of the reward pendulum and how its cursor swings. Distances are canvas units at the
// 1080 × 1920 reference, measured downwards from the middle waypoint of the cursor's path.
class CurrencyPendulumConfig : public ConfigAssetOf<CurrencyPendulumConfig> {
public:
    // One sector: the cursor's angle from straight up, seen from the reference point, up to
    // MaxAngle degrees. Sectors are mirrored on both sides of the middle.
    struct PendulumSection {
        float MaxAngle = 0;
        // The sector's colour in previews of the bar.
        Color BarSectorColor = Color::White();
        int Multiple = 1;
        // The previous sector's MaxAngle, filled in when the sections are sorted.
        float MinPowerRatio = 0;
    };

    // Makes the type and its fields known to content files.
    static void RegisterType(TypeRegistry& registry);

    std::vector<PendulumSection> m_sections;
    // Seconds for one pass of the cursor along its path.
    float m_moveIterationDuration = 1;
    Ease m_ease = Ease::InOutCubic;
    // How far below the middle waypoint the pivot lies that the cursor leans away from.
    float m_arrowPointAroundRotateDownOffset = 480;
    // How far below the middle waypoint the point lies that the cursor's angle is measured from.
    float m_sectionRefPointDownOffset = 720;

    const std::vector<PendulumSection>& Sections() const { return m_sections; }
    float MoveIterationDuration() const { return m_moveIterationDuration; }
    float ArrowPointAroundRotateDownOffset() const { return m_arrowPointAroundRotateDownOffset; }
    float SectionRefPointDownOffset() const { return m_sectionRefPointDownOffset; }
};

}  // namespace tidora
