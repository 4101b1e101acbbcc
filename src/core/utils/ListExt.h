#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/random/Random.h"

namespace tidora {

// Reorders lists in place with a random generator (usually the engine's).
class ListExt {
public:
    // Reorders `list` by one draw of `random` per element, taken in list order, then
    // sorted by those draws (equal draws keep their order). Draws exactly `list.size()` values,
    // so the result and the generator's next state depend only on its state before.
    //
    // Sorting with a comparison that answers at random is not an ordering at all, and a sort fed
    // one may run past the ends of the list; fixed draws give the same kind of reordering safely.
    template <typename T>
    static void Shuffle(std::vector<T>& list, Random& random) {
        std::vector<std::pair<float, size_t>> draws;
        draws.reserve(list.size());
        for (size_t i = 0; i < list.size(); ++i) {
            draws.emplace_back(random.Value(), i);
        }
        std::stable_sort(draws.begin(), draws.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<T> shuffled;
        shuffled.reserve(list.size());
        for (const auto& draw : draws) {
            shuffled.push_back(std::move(list[draw.second]));
        }
        list = std::move(shuffled);
    }

    // Seeds `random` with `seed`, then `Shuffle(list, random)`. The generator is left where the
    // shuffle took it, not restored; wrap the call in a `PredictableRandom` to restore it.
    template <typename T>
    static void Shuffle(std::vector<T>& list, Random& random, int seed) {
        random.InitState(seed);
        Shuffle(list, random);
    }
};

}  // namespace tidora
