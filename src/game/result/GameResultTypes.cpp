/*
 * Hands the type registry to each result type; the config gets no component table, being
 * registered as a type alone.
 */
#include "game/result/GameResultTypes.h"

#include "game/result/CurrencyPendulumConfig.h"
#include "game/result/CurrencyPendulumWidget.h"

namespace tidora {

void RegisterGameResultTypes(TypeRegistry& registry, ComponentTypes& components) {
    CurrencyPendulumConfig::RegisterType(registry);
    CurrencyPendulumWidget::RegisterType(registry, components);
}

}  // namespace tidora
