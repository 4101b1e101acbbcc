/*
 * Registers the grid's types in one call, then makes sure that the layer on which shadows land has
 * a name.
 */
#include "game/grid/GridTypes.h"

#include "game/grid/DiscreteGrid.h"
#include "game/grid/DiscreteTransform.h"
#include "game/grid/DiscreteTransformConfig.h"
#include "game/grid/ObjectCube.h"
#include "game/grid/ObjectProjection.h"
#include "platform/scene/Layers.h"

namespace tidora {

void RegisterGridTypes(TypeRegistry& registry, ComponentTypes& components) {
    DiscreteTransformConfig::RegisterType(registry);
    ObjectProjection::RegisterType(registry, components);
    ObjectCube::RegisterType(registry, components);
    DiscreteTransform::RegisterType(registry, components);
    DiscreteGrid::RegisterType(registry, components);
    // Shadows look for the layer by name: without one they never land.
    if (Layers::NameToLayer(ObjectProjection::LANDING_LAYER) < 0) {
        // The fixed index is used only when no layer carries the name yet, so an existing layer
        // keeps its own index.
        Layers::SetName(ObjectProjection::LANDING_LAYER_INDEX, ObjectProjection::LANDING_LAYER);
    }
}

}  // namespace tidora
