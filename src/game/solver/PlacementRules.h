#pragma once

#include <vector>

#include "game/solver/CellOccupancy.h"
#include "platform/math/Vector.h"

namespace tidora {

// A column of the floor plan: x across and z deep.
struct FloorCell {
    int x = 0;
    int z = 0;

    bool operator==(const FloorCell&) const = default;
};

// Where an item comes to rest: turned `rotation` quarter turns on the ribbon, lifted into the
// front row at `entryColumn`, dragged until its offset origin stands over `anchor`, and dropped on
// `cells` (in cube order).
struct Placement {
    int rotation = 0;
    int entryColumn = 0;
    FloorCell anchor;
    std::vector<Vector3Int> cells;
    bool overHeight = false;
};

// The grid's rules for moving one item into a cup, on plain cells: how a tap on the ribbon turns
// the shape, which front-row columns the entry search offers, which layer an item lands on, where
// the drag can take it and when it sticks out above the rim. The grid's own code is the reference
// and a test holds the two together; change both or neither.
class PlacementRules {
public:
    // One anchor the drag reaches: its landing layer, the entry column it was reached from and
    // the anchor before it on the way (-1 at the entry).
    struct Reach {
        FloorCell anchor;
        int base = 0;
        int entryColumn = 0;
        int parent = -1;
    };

    explicit PlacementRules(Vector3Int gridSize) : m_size(gridSize) {}

    Vector3Int GridSize() const { return m_size; }

    // The offsets after `quarterTurns` taps on the ribbon: each maps (x, y, z) to (z, y, -x) and
    // shifts the shape back so that no offset is negative (none for zero or fewer turns).
    static std::vector<Vector3Int> Turned(std::vector<Vector3Int> offsets, int quarterTurns);
    // (max x + 1, max y + 1, max z + 1), each maximum taken from 0.
    static Vector3Int Bounds(const std::vector<Vector3Int>& offsets);

    // The front-row columns the entry search can choose for an item `width` cells wide: 0 and
    // 1 .. sizeX - width - 2; none when it is wider than the grid.
    std::vector<int> EntryColumns(int width) const;
    // The base layer the grid lands the shape on over `anchor` (cube i on layer offset y + base),
    // or -1 when it finds none. It scans from the bottom: where a cube meets a filled cell the
    // base jumps to one above that cell and the scan starts again from the first cube.
    int LandingBase(const std::vector<Vector3Int>& offsets, FloorCell anchor,
                    const CellOccupancy& filled) const;
    std::vector<Vector3Int> CellsAt(const std::vector<Vector3Int>& offsets, FloorCell anchor, int base) const;
    // Below the rim: the lower half of the grid is the cup's inside.
    bool IsInside(Vector3Int cell) const { return cell.y >= 0 && cell.y < m_size.y / 2; }

    // Every anchor the drag can bring the shape to, breadth first from the entry columns in
    // order: each frame moves it at most one cell along each axis, a step off the grid loses that
    // axis and a step with no landing layer is refused.
    void Reachable(const std::vector<Vector3Int>& offsets, const CellOccupancy& filled,
                   std::vector<Reach>& reach) const;
    // The anchors from the entry to `reach[index]`, both included.
    static std::vector<FloorCell> PathTo(const std::vector<Reach>& reach, int index);
    // Every reachable placement of `offsets` turned `rotation` times, over height or not.
    std::vector<Placement> Placements(const std::vector<Vector3Int>& offsets, int rotation,
                                      const CellOccupancy& filled) const;

private:
    Vector3Int m_size;
};

}  // namespace tidora
