#pragma once

#include <vector>

#include "platform/math/Vector.h"

namespace tidora {

class DiscreteTransform;

// What an item needs from the container that holds it: its size, the rules of landing and of
// moving, the return zone, and the occupancy writes.
class IGridable {
public:
    virtual ~IGridable() = default;

    virtual Vector3Int GridSize() const = 0;
    // The dragging finger is in the bottom part of the screen where a release sends the item back.
    virtual bool IsCanReturn() const = 0;
    virtual void ReturnAndDeSelectFromGrid(DiscreteTransform& discreteTransform) = 0;
    // Empties the old cells and gives the new ones to the item; either list may be absent.
    virtual void ChangePositionIndexes(const std::vector<Vector3Int>* oldIndexes,
                                       const std::vector<Vector3Int>* newIndexes,
                                       DiscreteTransform& discreteTransform) = 0;
    // The lowest base layer where every cube of the item fits over `indexes`, or -1.
    virtual int GetMinOyCellPositions(const std::vector<Vector3Int>& indexes,
                                      const DiscreteTransform& discreteTransform) const = 0;
    // `currentDelta` with each axis cleared that would take a cube off the grid.
    virtual Vector3Int CorrectPositionIndexDelta(
        Vector3Int currentDelta, const std::vector<Vector3Int>& currentPositionIndex) const = 0;
    // The cell is inside the container (below the rim).
    virtual bool IsCheckOverHeight(Vector3Int cellMoveIndex) const = 0;
};

}  // namespace tidora
