#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tidora {

// A set of search states, each a fixed number of 64-bit words, kept flat so that a search can
// remember hundreds of thousands of them cheaply. Only membership is asked, so the order of
// insertion never shows.
class StateMemo {
public:
    explicit StateMemo(size_t wordsPerState);

    bool Contains(const uint64_t* state) const;
    // False when it was already there.
    bool Insert(const uint64_t* state);
    size_t Size() const { return m_count; }

private:
    size_t Find(const uint64_t* state, uint64_t hash) const;
    void Grow();
    uint64_t Hash(const uint64_t* state) const;

    size_t m_width;
    size_t m_count = 0;
    std::vector<uint64_t> m_states;
    // Per slot: the state's index + 1, 0 when empty.
    std::vector<uint32_t> m_slots;
};

}  // namespace tidora
