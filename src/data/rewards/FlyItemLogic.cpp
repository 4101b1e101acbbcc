/*
 * Describes the base flight record and its multiple-item variant to the type registry, so that
 * both can be authored as content. The easing is exposed as text through two accessor functions,
 * while the other values are plain fields.
 */
#include "data/rewards/FlyItemLogic.h"

#include <optional>
#include <string>

#include "data/rewards/FlyMultipleItemLogic.h"
#include "platform/log/Log.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {

namespace {

constexpr const char* ASSEMBLY = "Modules.Core";

// Easings are authored by name ("OutSine"); an unknown name keeps the current one.
std::string EaseName(const FlyItemLogic& logic) {
    return std::string(ToString(logic.m_animType));
}
// A bad name is not fatal: a fresh record given one stays at OutSine, its default, and the warning
// gives both the rejected name and the easing kept.
void SetEaseName(FlyItemLogic& logic, const std::string& name) {
    if (const std::optional<Ease> ease = EaseFromName(name)) {
        logic.m_animType = *ease;
    } else {
        Log::WarningFormat("Unknown easing {0} for a flight; {1} is kept", name, EaseName(logic));
    }
}

}  // namespace

void FlyItemLogic::RegisterType(TypeRegistry& registry) {
    registry.Register<FlyItemLogic>("Modules.Core.Modules.Scripts.UI.FlyItem.FlyItemLogic", ASSEMBLY)
        .Field("m_flyTime", &FlyItemLogic::m_flyTime)
        .Property("m_animType", &EaseName, &SetEaseName);
}

// Lists only the variant's own fields; the fly time and easing are described on the base, which
// has to stay named here.
void FlyMultipleItemLogic::RegisterType(TypeRegistry& registry) {
    registry
        .Register<FlyMultipleItemLogic>("Modules.Core.Modules.Scripts.UI.FlyItem.FlyMultipleItemLogic",
                                        ASSEMBLY)
        .Base<FlyItemLogic>()
        .Field("m_maxItemsCount", &FlyMultipleItemLogic::m_maxItemsCount)
        .Field("m_explosionRadius", &FlyMultipleItemLogic::m_explosionRadius)
        .Field("m_minFlyInterval", &FlyMultipleItemLogic::m_minFlyInterval)
        .Field("m_maxFlyInterval", &FlyMultipleItemLogic::m_maxFlyInterval)
        .Field("m_waitTime", &FlyMultipleItemLogic::m_waitTime);
}

}  // namespace tidora
