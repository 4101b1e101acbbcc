/*
 * Finds the places where one shape can come to rest in a partly filled grid. Placements turns the
 * offsets, lets Reachable walk the floor breadth first from the entry columns, and converts each
 * anchor found into cells. LandingBase decides the layer at every anchor tried, so the walk also
 * depends on what already fills the grid. The reach list doubles as the search queue and as a tree
 * of parent indices, from which PathTo rebuilds a drag. The occupancy is only read.
 */
#include "game/solver/PlacementRules.h"

#include <algorithm>
#include <array>

namespace tidora {

std::vector<Vector3Int> PlacementRules::Turned(std::vector<Vector3Int> offsets, int quarterTurns) {
    // Turn by turn, as the ribbon does: a shape not anchored at the origin settles on the first turn.
    for (int turn = 0; turn < quarterTurns; ++turn) {
        // The minima start at 0, so only negative coordinates cause a shift.
        int minX = 0;
        int minZ = 0;
        for (Vector3Int& offset : offsets) {
            // Offsets (0,0,0), (1,0,0), (2,0,0) become z = 0, -1, -2, and the shift by 2 makes
            // them 2, 1, 0. Cubes keep their order in the list, which keeps cells in cube order.
            offset = {offset.z, offset.y, -offset.x};
            minX = std::min(minX, offset.x);
            minZ = std::min(minZ, offset.z);
        }
        for (Vector3Int& offset : offsets) {
            offset.x -= minX;
            offset.z -= minZ;
        }
    }
    return offsets;
}

Vector3Int PlacementRules::Bounds(const std::vector<Vector3Int>& offsets) {
    Vector3Int bounds;
    for (const Vector3Int& offset : offsets) {
        bounds = {std::max(bounds.x, offset.x), std::max(bounds.y, offset.y), std::max(bounds.z, offset.z)};
    }
    return bounds + Vector3Int{1, 1, 1};
}

std::vector<int> PlacementRules::EntryColumns(int width) const {
    std::vector<int> columns;
    if (width > m_size.x) {
        return columns;
    }
    columns.push_back(0);
    // In a grid 6 wide, an item of width 2 gets columns 0, 1 and 2; with width 5 the bound is -1
    // and only column 0 remains.
    for (int x = 1; x <= m_size.x - width - 2; ++x) {
        columns.push_back(x);
    }
    return columns;
}

int PlacementRules::LandingBase(const std::vector<Vector3Int>& offsets, FloorCell anchor,
                                const CellOccupancy& filled) const {
    int base = 0;
    bool rescan = true;
    while (rescan) {
        rescan = false;
        for (const Vector3Int& offset : offsets) {
            const Vector3Int cell{anchor.x + offset.x, offset.y + base, anchor.z + offset.z};
            const int index = filled.IndexOf(cell);
            if (index < 0) {
                return -1;
            }
            if (filled.IsFilled(index)) {
                // The base rises to one above the cell that was hit, without subtracting the
                // cube's own height. A cube with offset y 1 that meets a filled cell on layer 1 at
                // base 0 moves the base to 2, not 1. Cubes already passed must be tested again at
                // the new base.
                base = cell.y + 1;
                rescan = true;
                break;
            }
        }
    }
    return base;
}

std::vector<Vector3Int> PlacementRules::CellsAt(const std::vector<Vector3Int>& offsets, FloorCell anchor,
                                                int base) const {
    std::vector<Vector3Int> cells;
    cells.reserve(offsets.size());
    for (const Vector3Int& offset : offsets) {
        cells.push_back({anchor.x + offset.x, offset.y + base, anchor.z + offset.z});
    }
    return cells;
}

void PlacementRules::Reachable(const std::vector<Vector3Int>& offsets, const CellOccupancy& filled,
                               std::vector<Reach>& reach) const {
    reach.clear();
    if (offsets.empty()) {
        return;
    }
    // Anchors that keep every cube over the floor.
    int loX = m_size.x;
    int hiX = -1;
    int loZ = m_size.z;
    int hiZ = -1;
    {
        int minX = offsets[0].x, maxX = offsets[0].x, minZ = offsets[0].z, maxZ = offsets[0].z;
        for (const Vector3Int& offset : offsets) {
            minX = std::min(minX, offset.x);
            maxX = std::max(maxX, offset.x);
            minZ = std::min(minZ, offset.z);
            maxZ = std::max(maxZ, offset.z);
        }
        // For x offsets 0 to 1 in a grid 6 wide, the anchors run from 0 to 4.
        loX = -minX;
        hiX = m_size.x - 1 - maxX;
        loZ = -minZ;
        hiZ = m_size.z - 1 - maxZ;
    }
    if (loX > hiX || loZ > hiZ) {
        return;
    }
    const int spanX = hiX - loX + 1;
    std::vector<char> seen(static_cast<size_t>(spanX * (hiZ - loZ + 1)), 0);
    const auto slot = [&](FloorCell cell) {
        return static_cast<size_t>((cell.z - loZ) * spanX + cell.x - loX);
    };

    for (int column : EntryColumns(Bounds(offsets).x)) {
        const FloorCell entry{column, 0};
        // The range tests must come before the lookup, because slot is only valid for anchors
        // inside the rectangle.
        if (entry.x < loX || entry.x > hiX || entry.z < loZ || entry.z > hiZ || seen[slot(entry)]) {
            continue;
        }
        const int base = LandingBase(offsets, entry, filled);
        if (base < 0) {
            continue;  // the grid keeps the item on the ribbon
        }
        seen[slot(entry)] = 1;
        reach.push_back({entry, base, column, -1});
    }

    static constexpr std::array<FloorCell, 8> STEPS{
        {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}}};
    // The list grows while it is walked, so this goes by index, and the entry is copied because
    // push_back may move the storage.
    for (size_t next = 0; next < reach.size(); ++next) {
        const Reach from = reach[next];
        for (FloorCell step : STEPS) {
            // An axis that would take a cube off the grid is dropped from the step.
            if (from.anchor.x + step.x < loX || from.anchor.x + step.x > hiX) {
                step.x = 0;
            }
            if (from.anchor.z + step.z < loZ || from.anchor.z + step.z > hiZ) {
                step.z = 0;
            }
            const FloorCell to{from.anchor.x + step.x, from.anchor.z + step.z};
            // At the right edge the step (1, 1) has become (0, 1), a slide along the wall. A step
            // that lost both axes ends where it began.
            if (to == from.anchor || seen[slot(to)]) {
                continue;
            }
            const int base = LandingBase(offsets, to, filled);
            if (base < 0) {
                continue;
            }
            // Marking on first discovery gives each anchor one entry, reached in the fewest
            // frames. Entries are only appended, so the parent index stays valid.
            seen[slot(to)] = 1;
            reach.push_back({to, base, from.entryColumn, static_cast<int>(next)});
        }
    }
}

std::vector<FloorCell> PlacementRules::PathTo(const std::vector<Reach>& reach, int index) {
    std::vector<FloorCell> path;
    // Parents lead back to the entry, whose parent is -1, so the path is collected in reverse. A
    // negative index gives an empty path.
    for (int at = index; at >= 0; at = reach[static_cast<size_t>(at)].parent) {
        path.push_back(reach[static_cast<size_t>(at)].anchor);
    }
    std::reverse(path.begin(), path.end());
    return path;
}

std::vector<Placement> PlacementRules::Placements(const std::vector<Vector3Int>& offsets, int rotation,
                                                  const CellOccupancy& filled) const {
    const std::vector<Vector3Int> turned = Turned(offsets, rotation);
    std::vector<Reach> reach;
    Reachable(turned, filled, reach);
    std::vector<Placement> placements;
    placements.reserve(reach.size());
    for (const Reach& at : reach) {
        Placement placement{rotation, at.entryColumn, at.anchor, CellsAt(turned, at.anchor, at.base), false};
        // One cube at or above the rim is enough: with a grid height of 8, a cube on layer 4 sets
        // the flag. The placement is still returned.
        placement.overHeight = std::any_of(placement.cells.begin(), placement.cells.end(),
                                           [&](Vector3Int cell) { return !IsInside(cell); });
        placements.push_back(std::move(placement));
    }
    return placements;
}

}  // namespace tidora
