/*
 * Works out one cell size from a grid's cell height and a total padding, then hands it down to the
 * grid, to the child item with its cubes and their lattices, and to the child lattice. The grid is
 * required; a missing child is skipped. Setting the padding or the targets only stores them, so
 * CalculateStepPositionStep has to be called afterwards.
 */
#include "game/cup/StepPositionPadding.h"

#include "game/cup/StepPositionTransform.h"
#include "game/grid/DiscreteGrid.h"
#include "game/grid/DiscreteTransform.h"
#include "game/grid/ObjectCube.h"
#include "platform/content/ComponentTypes.h"
#include "platform/log/Log.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {

void StepPositionPadding::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<StepPositionPadding>("Tidora.Game.Cup.StepPositionPadding", "Tidora.Game")
        .Field("m_padding", &StepPositionPadding::m_padding);
    components.Add<StepPositionPadding>(registry)
        .Reference("m_discreteGrid", &StepPositionPadding::m_discreteGrid)
        .Reference("m_stepPositionTransform", &StepPositionPadding::m_stepPositionTransform)
        .Reference("m_childDiscreteTransform", &StepPositionPadding::m_childDiscreteTransform)
        .Reference("m_childStepPositionTransform", &StepPositionPadding::m_childStepPositionTransform);
}

void StepPositionPadding::SetTargets(DiscreteGrid* grid, StepPositionTransform* step,
                                     DiscreteTransform* childItem, StepPositionTransform* childStep) {
    m_discreteGrid = ObjectRef<DiscreteGrid>(grid);
    m_stepPositionTransform = ObjectRef<StepPositionTransform>(step);
    m_childDiscreteTransform = ObjectRef<DiscreteTransform>(childItem);
    m_childStepPositionTransform = ObjectRef<StepPositionTransform>(childStep);
}

void StepPositionPadding::CalculateStepPositionStep() {
    DiscreteGrid* grid = m_discreteGrid.Get();
    if (grid == nullptr) {
        Log::WarningFormat("{0} has no grid to size", Name());
        return;
    }
    const Vector3Int size = grid->GridSize();
    Vector3 cell = grid->GridCellScale();
    // The height is the master value: x and z start again from it on each run, so a second run
    // does not take the padding off twice.
    cell.x = cell.y;
    cell.z = cell.y;
    // The padding is spread over the whole row: 4 cells of 0.5 with a padding of 0.2 give (2.0 -
    // 0.2) / 4 = 0.45 each.
    cell.x = (cell.x * static_cast<float>(size.x) - m_padding.x) / static_cast<float>(size.x);
    cell.z = (cell.z * static_cast<float>(size.z) - m_padding.y) / static_cast<float>(size.z);
    grid->SetGridCellScale(cell);
    if (DiscreteTransform* item = m_childDiscreteTransform.Get()) {
        item->SetMoveOffset(cell);
        for (const ObjectRef<ObjectCube>& cube : item->ObjectCubes()) {
            if (!cube) {
                continue;
            }
            cube->GetTransform().SetLocalScale(cell);
            if (StepPositionTransform* step = cube->GetComponent<StepPositionTransform>()) {
                step->SetStep(cell);
                // With no offset the lattice points are whole multiples of the cell, counted from
                // the cube's parent.
                step->SetOffset(Vector3::Zero());
            }
        }
    }
    if (StepPositionTransform* step = m_childStepPositionTransform.Get()) {
        step->SetStep(cell);
    }
}

}  // namespace tidora
