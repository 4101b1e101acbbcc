/*
 * Packs a grid of cells into 64-bit words and converts between a cell and its bit. Calls that take
 * a cell check its bounds through IndexOf; those that take an index rely on the caller.
 */
#include "game/solver/CellOccupancy.h"

#include <bit>

namespace tidora {

CellOccupancy::CellOccupancy(Vector3Int size) : m_size(size) {
    const int cells = size.x > 0 && size.y > 0 && size.z > 0 ? size.x * size.y * size.z : 0;
    // Rounds up to whole words: 65 cells take (65 + 63) / 64 = 2.
    m_words.assign(static_cast<size_t>(cells + 63) / 64, 0);
}

bool CellOccupancy::Contains(Vector3Int cell) const {
    return cell.x >= 0 && cell.x < m_size.x && cell.y >= 0 && cell.y < m_size.y && cell.z >= 0 &&
           cell.z < m_size.z;
}

int CellOccupancy::IndexOf(Vector3Int cell) const {
    if (!Contains(cell)) {
        return -1;
    }
    // With size (3, 4, 2), cell (1, 2, 1) gives 1 + 3 + 12 = 16, and CellAt(16) gives the cell
    // back.
    return cell.x + m_size.x * cell.z + m_size.x * m_size.z * cell.y;
}

Vector3Int CellOccupancy::CellAt(int index) const {
    const int layer = m_size.x * m_size.z;
    return {index % m_size.x, index / layer, (index % layer) / m_size.x};
}

bool CellOccupancy::IsFilled(Vector3Int cell) const {
    const int index = IndexOf(cell);
    return index >= 0 && IsFilled(index);
}

void CellOccupancy::Fill(Vector3Int cell) {
    const int index = IndexOf(cell);
    if (index >= 0) {
        Fill(index);
    }
}

size_t CellOccupancy::FilledCount() const {
    size_t count = 0;
    for (uint64_t word : m_words) {
        count += static_cast<size_t>(std::popcount(word));
    }
    return count;
}

}  // namespace tidora
