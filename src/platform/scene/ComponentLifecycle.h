#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/scene/Component.h"

namespace tidora {

class SceneObject;

// The life of the components of one scene manager: OnCreated, OnEnable and OnDisable as their
// switches and their objects' activity change, Start before their first tick, the per-frame hooks
// they opted into, and their tear-down. The scene manager owns one and calls it from its frame
// phases; objects and components call it through their manager.
//
// Per-frame hooks run in creation order of the components; Start runs in the order the
// components became enabled.
class ComponentLifecycle {
public:
    ComponentLifecycle() = default;
    ComponentLifecycle(const ComponentLifecycle&) = delete;
    ComponentLifecycle& operator=(const ComponentLifecycle&) = delete;

    // Brings `component` to what its enabled switch and its object's activity ask for now:
    // OnCreated the first time its object is active, then OnEnable or OnDisable. Nothing while
    // the object's scene is still being built.
    void Refresh(Component& component);
    // The same for every component of `object` and of its subtree, parents first.
    void RefreshTree(SceneObject& object);

    // Start of every component enabled since the last call, in the order they were enabled.
    void RunStarts();
    void RunFixedUpdates();
    void RunUpdates();
    void RunLateUpdates();

    // ---- destruction
    // OnDisable (if it was enabled) and OnDestroyed (if it was created); it is Destroying after.
    void TearDown(Component& component);
    // Off every list: the component is Destroyed, its token expired, its routines stopped.
    void Finalise(Component& component);
    // Destroys `component` at the end of the frame.
    void RequestDestroy(Component& component);
    // Tears it down, takes it off its object, and keeps its memory until the next frame.
    void DestroyNow(Component& component);
    // Destroys what was requested so far (the tear-downs may request more).
    void DestroyRequested();
    // Keeps a torn-down component's memory until the next frame, so that a hook that destroyed
    // its own component can still return through it.
    void KeepUntilNextFrame(std::shared_ptr<Component> component);
    // Drops what was torn down from the per-frame lists.
    void Compact();
    // Frees the memory of what was torn down before this frame.
    void ReleaseDestroyed();
    // Forgets every pending start, tick and destruction (the manager is going).
    void Clear();

    // Components in the per-frame Update list right now.
    size_t UpdateListSize() const { return m_update.list.size(); }
    size_t PendingDestroyCount() const { return m_pendingDestroy.size(); }

private:
    static constexpr uint8_t FIXED_UPDATE = 1;
    static constexpr uint8_t UPDATE = 2;
    static constexpr uint8_t LATE_UPDATE = 4;

    template <typename Hook>
    struct TickList {
        uint8_t bit;
        struct Entry {
            std::shared_ptr<Component> component;
            Hook* hook;
        };
        std::vector<Entry> list;
        std::vector<Entry> added;  // joins `list` before the next pass
    };

    void Enable(Component& component, bool started);
    void Disable(Component& component);
    void AddToTickLists(Component& component);
    template <typename Hook>
    void AddTo(TickList<Hook>& ticks, Component& component);
    template <typename Hook>
    void RunTicks(TickList<Hook>& ticks);
    template <typename Hook>
    static void CompactList(TickList<Hook>& ticks);

    std::vector<std::shared_ptr<Component>> m_pendingStart;
    bool m_finalisedSinceCompaction = false;  // the lists hold torn-down components
    TickList<IFixedUpdate> m_fixed{FIXED_UPDATE, {}, {}};
    TickList<IUpdate> m_update{UPDATE, {}, {}};
    TickList<ILateUpdate> m_late{LATE_UPDATE, {}, {}};
    std::vector<std::shared_ptr<Component>> m_pendingDestroy;
    std::vector<std::shared_ptr<Component>> m_released;
};

}  // namespace tidora
