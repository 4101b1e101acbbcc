/*
 * Stores fixed-width states back to back in one array and finds them through an open-addressing
 * hash table with linear probing. Insert grows the table before it looks for a slot, since growing
 * moves entries to other slots.
 */
#include "game/solver/StateMemo.h"

#include <algorithm>

namespace tidora {

// The slot count must stay a power of two for the masks to work; Grow keeps this by doubling.
StateMemo::StateMemo(size_t wordsPerState) : m_width(std::max<size_t>(1, wordsPerState)), m_slots(1024, 0) {}

uint64_t StateMemo::Hash(const uint64_t* state) const {
    uint64_t hash = 0x9E3779B97F4A7C15ull;
    for (size_t i = 0; i < m_width; ++i) {
        hash ^= state[i] + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
        hash *= 0xBF58476D1CE4E5B9ull;
        hash ^= hash >> 31;
    }
    return hash;
}

size_t StateMemo::Find(const uint64_t* state, uint64_t hash) const {
    const size_t mask = m_slots.size() - 1;
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const uint32_t entry = m_slots[slot];
        if (entry == 0 || std::equal(state, state + m_width, m_states.data() + (entry - 1) * m_width)) {
            return slot;
        }
    }
}

bool StateMemo::Contains(const uint64_t* state) const {
    return m_slots[Find(state, Hash(state))] != 0;
}

bool StateMemo::Insert(const uint64_t* state) {
    // At 1024 slots the 769th state triggers growth. The empty slots left over are what end a
    // probe for an absent state.
    if ((m_count + 1) * 4 > m_slots.size() * 3) {
        Grow();
    }
    const size_t slot = Find(state, Hash(state));
    if (m_slots[slot] != 0) {
        return false;
    }
    m_states.insert(m_states.end(), state, state + m_width);
    ++m_count;
    m_slots[slot] = static_cast<uint32_t>(m_count);
    return true;
}

void StateMemo::Grow() {
    std::vector<uint32_t> old(m_slots.size() * 2, 0);
    old.swap(m_slots);
    const size_t mask = m_slots.size() - 1;
    for (uint32_t entry : old) {
        if (entry == 0) {
            continue;
        }
        size_t slot = Hash(m_states.data() + (entry - 1) * m_width) & mask;
        // Stored states are distinct, so rehashing needs no comparison, only a free slot.
        while (m_slots[slot] != 0) {
            slot = (slot + 1) & mask;
        }
        m_slots[slot] = entry;
    }
}

}  // namespace tidora
