#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "platform/log/Log.h"

namespace tidora {

// Copies of arrays: reordered or cut. The input is never changed.
class ArrayExt {
public:
    // The elements ordered by one draw per element of a freshly seeded generator of its own; a
    // different order on every call, and the engine generator is not touched.
    template <typename T>
    static std::vector<T> Shuffle(const std::vector<T>& array) {
        std::random_device device;
        std::mt19937 generator(device());
        return ShuffleWith(array, generator);
    }

    // The same with a generator seeded by `seed`: one seed always gives the same order.
    template <typename T>
    static std::vector<T> Shuffle(const std::vector<T>& array, int seed) {
        std::mt19937 generator(static_cast<uint32_t>(seed));
        return ShuffleWith(array, generator);
    }

    // A copy of `length` elements from `index` on. A range that reaches past the end is cut at
    // the end; a negative index or length, or an index past the end, gives an empty copy. Both
    // are logged as warnings.
    template <typename T>
    static std::vector<T> SubArray(const std::vector<T>& data, int index, int length) {
        if (index < 0 || length < 0 || static_cast<size_t>(index) > data.size()) {
            Log::WarningFormat("SubArray: index {0} and length {1} are outside an array of {2}; empty copy",
                               index, length, data.size());
            return {};
        }
        const size_t start = static_cast<size_t>(index);
        size_t count = static_cast<size_t>(length);
        if (count > data.size() - start) {
            Log::WarningFormat("SubArray: {0} elements from {1} reach past the end of an array of {2}; cut",
                               length, index, data.size());
            count = data.size() - start;
        }
        return std::vector<T>(data.begin() + static_cast<std::ptrdiff_t>(start),
                              data.begin() + static_cast<std::ptrdiff_t>(start + count));
    }

private:
    // The generator's raw output is fixed by the language standard, so a seeded order is the
    // same on every device (a distribution object is not).
    template <typename T>
    static std::vector<T> ShuffleWith(const std::vector<T>& array, std::mt19937& generator) {
        std::vector<std::pair<uint32_t, size_t>> draws;
        draws.reserve(array.size());
        for (size_t i = 0; i < array.size(); ++i) {
            draws.emplace_back(static_cast<uint32_t>(generator()), i);
        }
        std::stable_sort(draws.begin(), draws.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<T> shuffled;
        shuffled.reserve(array.size());
        for (const auto& draw : draws) {
            shuffled.push_back(array[draw.second]);
        }
        return shuffled;
    }
};

}  // namespace tidora
