#pragma once

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace tidora {

class ComponentTypes;
class DiscreteGrid;
class DiscreteTransform;
class StepPositionTransform;
class TypeRegistry;

// An authoring aid that sizes a grid's cells: square in plan with the cell height, then shrunk so
// that the cells leave a total gap of `m_padding` (x, and z in its y) inside the container; a child
// item and a child lattice take the new cell size.
class StepPositionPadding : public Component {
public:
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    void CalculateStepPositionStep();

    Vector2 Padding() const { return m_padding; }
    void SetPadding(Vector2 padding) { m_padding = padding; }
    void SetTargets(DiscreteGrid* grid, StepPositionTransform* step, DiscreteTransform* childItem,
                    StepPositionTransform* childStep);

private:
    ObjectRef<DiscreteGrid> m_discreteGrid;
    ObjectRef<StepPositionTransform> m_stepPositionTransform;
    Vector2 m_padding;
    ObjectRef<DiscreteTransform> m_childDiscreteTransform;
    ObjectRef<StepPositionTransform> m_childStepPositionTransform;
};

}  // namespace tidora
