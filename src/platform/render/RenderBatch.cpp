/*
 * Groups render items into runs that one instanced draw can cover. Both entry points compare items
 * by the same key of mesh, texture name and culling. The opaque path first reorders its items so
 * that equal keys become neighbours, then shares the run-building step with the blended path,
 * which must keep its order.
 */
#include "platform/render/RenderBatch.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <unordered_map>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderFrame.h"

namespace tidora {

namespace {

// What decides whether two items can share a draw.
struct BatchKey {
    const Mesh* mesh;
    // Borrowed from the material, so the string must outlive the key. Equality and hash both use
    // its text, which lets different materials naming the same texture share a draw.
    const std::string* texture;
    bool cull;

    explicit BatchKey(const RenderItem& item)
        : mesh(item.mesh), texture(&item.material->Texture()), cull(item.cullBackFaces) {}
    bool operator==(const BatchKey& other) const {
        return mesh == other.mesh && cull == other.cull && *texture == *other.texture;
    }
};

struct BatchKeyHash {
    size_t operator()(const BatchKey& key) const {
        return std::hash<const Mesh*>()(key.mesh) ^ (std::hash<std::string>()(*key.texture) << 1) ^
               static_cast<size_t>(key.cull);
    }
};

}  // namespace

std::vector<RenderBatch> BatchOpaque(std::vector<RenderItem>& items) {
    // Items arrive nearest first, so the first item seen of each kind is its batch's nearest;
    // ranking kinds in that order sorts the batches by their nearest item.
    std::unordered_map<BatchKey, size_t, BatchKeyHash> rankOf;
    std::vector<size_t> ranks(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        // emplace leaves a known key's rank alone, and a new key gets the next number. Items A B A
        // C B get ranks 0 1 0 2 1.
        ranks[i] = rankOf.emplace(BatchKey(items[i]), rankOf.size()).first->second;
    }
    std::vector<size_t> order(items.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Stability keeps each kind nearest first: the ranks above give the order 0 2 1 4 3.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return ranks[a] < ranks[b]; });
    std::vector<RenderItem> sorted;
    sorted.reserve(items.size());
    for (size_t index : order) {
        sorted.push_back(items[index]);
    }
    items = std::move(sorted);
    return BatchInOrder(items);
}

std::vector<RenderBatch> BatchInOrder(const std::vector<RenderItem>& items) {
    std::vector<RenderBatch> batches;
    for (size_t i = 0; i < items.size(); ++i) {
        // Only the last batch is compared, so A A B A yields three batches, not two.
        if (batches.empty() || !(BatchKey(items[batches.back().first]) == BatchKey(items[i]))) {
            batches.push_back({items[i].mesh, &items[i].material->Texture(), items[i].cullBackFaces, i, 0});
        }
        ++batches.back().count;
    }
    return batches;
}

}  // namespace tidora
