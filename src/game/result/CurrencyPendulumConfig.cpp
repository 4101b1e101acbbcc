/*
 * Registers the pendulum config and its section struct with the type registry, so that content
 * files can fill them in. Plain fields go through member pointers, while the easing passes through
 * a pair of functions that translate between the enum and its name.
 */
#include "game/result/CurrencyPendulumConfig.h"

#include <optional>
#include <string>

#include "platform/log/Log.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {

namespace {

// The easing is authored by name ("InOutCubic"); an unknown name keeps the current one.
std::string EaseName(const CurrencyPendulumConfig& config) {
    return std::string(ToString(config.m_ease));
}
void SetEaseName(CurrencyPendulumConfig& config, const std::string& name) {
    // A name that is not found leaves m_ease untouched, so a fresh config with a misspelt easing
    // keeps swinging with InOutCubic.
    if (const std::optional<Ease> ease = EaseFromName(name)) {
        config.m_ease = *ease;
    } else {
        Log::WarningFormat("Unknown easing {0} for the pendulum; {1} is kept", name, EaseName(config));
    }
}

}  // namespace

void CurrencyPendulumConfig::RegisterType(TypeRegistry& registry) {
    using Section = CurrencyPendulumConfig::PendulumSection;
    // An authored MinPowerRatio lasts only in the section with the smallest MaxAngle; the widget
    // overwrites the others in its sorted copy.
    registry.Register<Section>("Tidora.Game.Result.CurrencyPendulumConfig.PendulumSection", "Tidora.Game")
        .Field("MaxAngle", &Section::MaxAngle)
        .Field("BarSectorColor", &Section::BarSectorColor)
        .Field("Multiple", &Section::Multiple)
        .Field("MinPowerRatio", &Section::MinPowerRatio);
    registry.Register<CurrencyPendulumConfig>("Tidora.Game.Result.CurrencyPendulumConfig", "Tidora.Game")
        .Base<ConfigAsset>()
        .Field("m_sections", &CurrencyPendulumConfig::m_sections)
        .Field("m_moveIterationDuration", &CurrencyPendulumConfig::m_moveIterationDuration)
        .Property("m_ease", &EaseName, &SetEaseName)
        .Field("m_arrowPointAroundRotateDownOffset",
               &CurrencyPendulumConfig::m_arrowPointAroundRotateDownOffset)
        .Field("m_sectionRefPointDownOffset", &CurrencyPendulumConfig::m_sectionRefPointDownOffset);
}

}  // namespace tidora
