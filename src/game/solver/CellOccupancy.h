#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/math/Vector.h"

namespace tidora {

// Which cells of a cup's grid hold something, one bit per cell in the grid's own index order
// (x fastest, then z, then y).
class CellOccupancy {
public:
    explicit CellOccupancy(Vector3Int size = {1, 1, 1});

    Vector3Int Size() const { return m_size; }
    bool Contains(Vector3Int cell) const;
    // The bit of `cell`; -1 outside the grid.
    int IndexOf(Vector3Int cell) const;
    Vector3Int CellAt(int index) const;

    bool IsFilled(int index) const { return (m_words[Word(index)] >> Bit(index)) & 1u; }
    // False outside the grid.
    bool IsFilled(Vector3Int cell) const;
    void Fill(int index) { m_words[Word(index)] |= uint64_t{1} << Bit(index); }
    void Fill(Vector3Int cell);
    void Clear(int index) { m_words[Word(index)] &= ~(uint64_t{1} << Bit(index)); }

    size_t FilledCount() const;
    const std::vector<uint64_t>& Words() const { return m_words; }
    bool operator==(const CellOccupancy& other) const = default;

private:
    static size_t Word(int index) { return static_cast<size_t>(index) / 64; }
    static unsigned Bit(int index) { return static_cast<unsigned>(index) % 64; }

    Vector3Int m_size;
    std::vector<uint64_t> m_words;
};

}  // namespace tidora
