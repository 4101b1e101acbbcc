/*
 * Keeps one callback list per subscribed state class and calls the lists whose class matches the
 * raised state. Add and Remove find a list by its type index, while Raise asks each list's
 * matcher, so one state can reach several lists. Handles come from one counter shared by all
 * classes, but a handle is removed only under the class it was added with.
 */
#include "gamecore/states/BaseGameStateEvent.h"

#include <algorithm>

namespace tidora {

BaseGameStateEvent::Handle BaseGameStateEvent::Add(std::type_index type, Matches matches, Callback callback) {
    auto found = std::find_if(m_classes.begin(), m_classes.end(),
                              [&](const ClassList& list) { return list.type == type; });
    if (found == m_classes.end()) {
        m_classes.push_back(ClassList{type, matches, {}});
        found = m_classes.end() - 1;
    }
    const Handle handle = m_nextHandle++;
    found->entries.push_back(Entry{handle, std::make_shared<Callback>(std::move(callback))});
    return handle;
}

bool BaseGameStateEvent::Remove(std::type_index type, Handle handle) {
    for (ClassList& list : m_classes) {
        if (list.type != type) {
            continue;
        }
        auto entry = std::find_if(list.entries.begin(), list.entries.end(),
                                  [&](const Entry& e) { return e.handle == handle; });
        if (entry == list.entries.end()) {
            return false;
        }
        // The list stays even when empty, so its class keeps its place in the call order and the
        // indexes Raise walks do not shift.
        list.entries.erase(entry);
        return true;
    }
    return false;
}

void BaseGameStateEvent::Raise(BaseGameState& state) const {
    // Classes are looked up by index: a callback may subscribe a new class meanwhile.
    for (size_t i = 0; i < m_classes.size(); ++i) {
        if (!m_classes[i].matches(state)) {
            continue;
        }
        // The copy shares ownership of the callbacks, so one removed meanwhile stays alive and is
        // still called in its turn.
        const std::vector<Entry> entries = m_classes[i].entries;
        for (const Entry& entry : entries) {
            (*entry.callback)(state);
        }
    }
}

size_t BaseGameStateEvent::Count() const {
    size_t count = 0;
    for (const ClassList& list : m_classes) {
        count += list.entries.size();
    }
    return count;
}

}  // namespace tidora
