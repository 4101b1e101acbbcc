#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tidora {

class Mesh;
struct RenderItem;

// A run of render items that one instanced draw can make: the same mesh with the same texture,
// all with back faces culled or none. Everything else a material sets (colour, shine, rim,
// unlit) travels with each instance.
struct RenderBatch {
    const Mesh* mesh = nullptr;
    const std::string* texture = nullptr;  // the material's texture name, empty for none
    bool cullBackFaces = false;
    size_t first = 0;  // index of the batch's first item in its list
    size_t count = 0;
};

// Sorts opaque items into batches: items that can share a draw become neighbours, keeping their
// nearest-first order, and batches are ordered by their nearest item, so depth rejection still
// saves most of the hidden work. Reorders `items` so that every batch is a contiguous range.
std::vector<RenderBatch> BatchOpaque(std::vector<RenderItem>& items);

// Batches blended items without reordering them: only neighbours that can share a draw join, so
// what lies behind is still drawn first.
std::vector<RenderBatch> BatchInOrder(const std::vector<RenderItem>& items);

}  // namespace tidora
