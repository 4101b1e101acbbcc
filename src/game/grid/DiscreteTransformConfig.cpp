/*
 * Registers the motion tuning under its base ConfigAsset, binding each field name to its member,
 * so the strings must stay in step with the data that uses them.
 */
#include "game/grid/DiscreteTransformConfig.h"

#include "platform/types/TypeBuilder.h"

namespace tidora {

void DiscreteTransformConfig::RegisterType(TypeRegistry& registry) {
    registry.Register<DiscreteTransformConfig>("Tidora.Game.Grid.DiscreteTransformConfig", "Tidora.Game")
        .Base<ConfigAsset>()
        .Field("m_upOffset", &DiscreteTransformConfig::m_upOffset)
        .Field("m_lerpSpeed", &DiscreteTransformConfig::m_lerpSpeed)
        .Field("m_putDuration", &DiscreteTransformConfig::m_putDuration);
}

}  // namespace tidora
