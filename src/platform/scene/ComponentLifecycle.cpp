#include "platform/scene/ComponentLifecycle.h"

#include <algorithm>

#include "platform/scene/SceneObject.h"

namespace tidora {

namespace {

// Start hooks may enable more components, whose Start runs in the same pass; a component that
// keeps enabling new ones every Start would never let the frame go on.
constexpr int MAX_START_ROUNDS = 64;

bool IsOn(ComponentState state) {
    return state == ComponentState::Enabled || state == ComponentState::Started;
}

void Call(IFixedUpdate& hook) {
    hook.FixedUpdate();
}
void Call(IUpdate& hook) {
    hook.Update();
}
void Call(ILateUpdate& hook) {
    hook.LateUpdate();
}

}  // namespace

// ---- hooks of enabling and disabling

void ComponentLifecycle::Refresh(Component& component) {
    if (component.m_state >= ComponentState::Destroying || !component.m_object) {
        return;
    }
    SceneObject& object = *component.m_object;
    if (object.m_scene && object.m_scene->building) {
        return;  // the scene's builder is still wiring things together
    }
    const auto keep = component.shared_from_this();
    if (!object.m_activeInHierarchy || !component.m_enabled) {
        if (IsOn(component.m_state)) {
            Disable(component);
        }
        if (object.m_activeInHierarchy && component.m_state == ComponentState::Attached) {
            component.m_state = ComponentState::Created;
            component.OnCreated();
        }
        return;
    }
    switch (component.m_state) {
        case ComponentState::Attached:
            component.m_state = ComponentState::Created;
            component.OnCreated();
            // OnCreated may have disabled, deactivated or destroyed it: start over from what is true now.
            Refresh(component);
            return;
        case ComponentState::Created:
            Enable(component, false);
            return;
        case ComponentState::Sleeping:
            Enable(component, true);
            return;
        default:
            return;  // enabled already
    }
}

void ComponentLifecycle::Enable(Component& component, bool started) {
    component.m_state = started ? ComponentState::Started : ComponentState::Enabled;
    component.m_enabledToken = std::make_shared<char>();
    component.OnEnable();
    if (!IsOn(component.m_state)) {
        return;  // OnEnable disabled or destroyed it
    }
    if (!started) {
        m_pendingStart.push_back(component.shared_from_this());
    }
    AddToTickLists(component);
}

void ComponentLifecycle::Disable(Component& component) {
    component.m_state =
        component.m_state == ComponentState::Started ? ComponentState::Sleeping : ComponentState::Created;
    component.m_enabledToken.reset();
    component.StopAllRoutines();
    component.OnDisable();
}

void ComponentLifecycle::RefreshTree(SceneObject& object) {
    if (object.m_destroyState >= SceneObject::DestroyState::Destroying) {
        return;
    }
    const auto self = object.shared_from_this();
    const auto components = object.m_components;  // hooks may add or remove components
    for (const auto& component : components) {
        Refresh(*component);
    }
    const auto children = object.m_children;
    for (const auto& child : children) {
        if (child->m_parent == &object) {
            RefreshTree(*child);
        }
    }
}

// ---- Start and the per-frame hooks

void ComponentLifecycle::RunStarts() {
    for (int round = 0; round < MAX_START_ROUNDS && !m_pendingStart.empty(); ++round) {
        auto pending = std::move(m_pendingStart);
        m_pendingStart.clear();
        for (const auto& component : pending) {
            // A component disabled and enabled again before its Start is listed twice; it starts once.
            if (component->m_state != ComponentState::Enabled) {
                continue;
            }
            component->m_state = ComponentState::Started;
            component->Start();
        }
    }
}

void ComponentLifecycle::AddToTickLists(Component& component) {
    AddTo(m_fixed, component);
    AddTo(m_update, component);
    AddTo(m_late, component);
}

template <typename Hook>
void ComponentLifecycle::AddTo(TickList<Hook>& ticks, Component& component) {
    if (component.m_listedHooks & ticks.bit) {
        return;  // still listed from an earlier enable
    }
    if (Hook* hook = dynamic_cast<Hook*>(&component)) {
        component.m_listedHooks |= ticks.bit;
        ticks.added.push_back({component.shared_from_this(), hook});
    }
}

template <typename Hook>
void ComponentLifecycle::RunTicks(TickList<Hook>& ticks) {
    if (!ticks.added.empty()) {
        // Per-frame hooks run in creation order: the new ones are merged into their places.
        const auto bySerial = [](const auto& a, const auto& b) {
            return a.component->m_serial < b.component->m_serial;
        };
        std::sort(ticks.added.begin(), ticks.added.end(), bySerial);
        const size_t middle = ticks.list.size();
        ticks.list.insert(ticks.list.end(), std::make_move_iterator(ticks.added.begin()),
                          std::make_move_iterator(ticks.added.end()));
        ticks.added.clear();
        std::inplace_merge(ticks.list.begin(), ticks.list.begin() + static_cast<std::ptrdiff_t>(middle),
                           ticks.list.end(), bySerial);
    }
    // Components enabled during the pass join `added` and tick from the next pass on.
    const size_t count = ticks.list.size();
    bool someLeft = false;
    for (size_t i = 0; i < count; ++i) {
        auto& entry = ticks.list[i];
        const ComponentState state = entry.component->m_state;
        if (state == ComponentState::Started) {
            Call(*entry.hook);
        } else if (state != ComponentState::Enabled) {
            someLeft = true;  // disabled or gone: off the list below
        }
    }
    if (someLeft) {
        CompactList(ticks);
    }
}

template <typename Hook>
void ComponentLifecycle::CompactList(TickList<Hook>& ticks) {
    std::erase_if(ticks.list, [&](const auto& entry) {
        if (IsOn(entry.component->m_state)) {
            return false;
        }
        entry.component->m_listedHooks &= static_cast<uint8_t>(~ticks.bit);
        return true;
    });
}

void ComponentLifecycle::RunFixedUpdates() {
    RunTicks(m_fixed);
}

void ComponentLifecycle::RunUpdates() {
    RunTicks(m_update);
}

void ComponentLifecycle::RunLateUpdates() {
    RunTicks(m_late);
}

// ---- destruction

void ComponentLifecycle::TearDown(Component& component) {
    const ComponentState was = component.m_state;
    if (was >= ComponentState::Destroying) {
        return;
    }
    component.m_state = ComponentState::Destroying;
    if (IsOn(was)) {
        component.m_enabledToken.reset();
        component.StopAllRoutines();
        component.OnDisable();
    }
    if (was != ComponentState::Attached) {
        component.OnDestroyed();
    }
}

void ComponentLifecycle::Finalise(Component& component) {
    component.m_state = ComponentState::Destroyed;
    m_finalisedSinceCompaction = true;
    component.m_destroyRequested = false;
    component.m_lifetime.reset();
    component.m_enabledToken.reset();
    component.StopAllRoutines();
}

void ComponentLifecycle::RequestDestroy(Component& component) {
    m_pendingDestroy.push_back(component.shared_from_this());
}

void ComponentLifecycle::DestroyNow(Component& component) {
    if (component.m_state >= ComponentState::Destroying || !component.m_object) {
        return;
    }
    const auto keep = component.shared_from_this();
    TearDown(component);
    Finalise(component);
    auto& components = component.m_object->m_components;
    std::erase_if(components, [&](const std::shared_ptr<Component>& c) { return c.get() == &component; });
    m_released.push_back(keep);
}

void ComponentLifecycle::DestroyRequested() {
    auto components = std::move(m_pendingDestroy);
    m_pendingDestroy.clear();
    for (const auto& component : components) {
        DestroyNow(*component);
    }
}

void ComponentLifecycle::KeepUntilNextFrame(std::shared_ptr<Component> component) {
    m_released.push_back(std::move(component));
}

void ComponentLifecycle::Compact() {
    // Drop what was torn down this frame so that its memory can go with the next frame; a frame
    // that tore nothing down has nothing to drop, however long the lists are.
    if (!m_finalisedSinceCompaction) {
        return;
    }
    m_finalisedSinceCompaction = false;
    const auto gone = [](const std::shared_ptr<Component>& component) { return component->IsGone(); };
    const auto goneEntry = [](const auto& entry) { return entry.component->IsGone(); };
    CompactList(m_fixed);
    CompactList(m_update);
    CompactList(m_late);
    std::erase_if(m_fixed.added, goneEntry);
    std::erase_if(m_update.added, goneEntry);
    std::erase_if(m_late.added, goneEntry);
    std::erase_if(m_pendingStart, gone);
}

void ComponentLifecycle::ReleaseDestroyed() {
    auto released = std::move(m_released);
    m_released.clear();
    // `released` goes here, outside every hook.
}

void ComponentLifecycle::Clear() {
    m_pendingDestroy.clear();
    m_pendingStart.clear();
    m_fixed.list.clear();
    m_fixed.added.clear();
    m_update.list.clear();
    m_update.added.clear();
    m_late.list.clear();
    m_late.added.clear();
    ReleaseDestroyed();
}

}  // namespace tidora
