/*
 * Reaches the scene's services through the owning object and leaves state changes and tear-down to
 * the manager's lifecycle, recording only the requested flags itself. Routines run under the token
 * that lives from OnEnable to OnDisable, and their handles are kept so that the lifecycle can stop
 * them when it disables the component.
 */
#include "platform/scene/Component.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"

namespace tidora {

Transform& Component::GetTransform() const {
    return m_object->GetTransform();
}

SceneManager& Component::Manager() const {
    return m_object->Manager();
}

Engine& Component::GetEngine() const {
    return m_object->Manager().GetEngine();
}

const std::string& Component::Name() const {
    return m_object->Name();
}

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) {
        return;
    }
    // Stored before Refresh, which reads it to choose between enabling and disabling.
    m_enabled = enabled;
    if (!IsGone() && m_object) {
        m_object->Manager().Lifecycle().Refresh(*this);
    }
}

bool Component::IsDestroyed() const {
    // A torn-down component may outlive its object's memory by a moment: test its own state first.
    return m_state >= ComponentState::Destroying || m_destroyRequested || !m_object ||
           m_object->IsDestroyed();
}

void Component::Destroy() {
    if (m_state >= ComponentState::Destroying || m_destroyRequested || !m_object) {
        return;
    }
    // Set before queueing, so a repeated Destroy returns early and the component is queued once.
    m_destroyRequested = true;
    m_object->Manager().Lifecycle().RequestDestroy(*this);
}

void Component::DestroyImmediate() {
    if (m_state >= ComponentState::Destroying || !m_object) {
        return;
    }
    m_object->Manager().Lifecycle().DestroyNow(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!IsActiveAndEnabled()) {
        Log::WarningFormat("Routine not started: a component of '{0}' is not active and enabled",
                           m_object ? m_object->Name() : std::string("?"));
        return {};
    }
    // Finished handles are dropped only at the threshold: with 8 listed and 5 still running, the
    // next prune waits for 10.
    if (m_routines.size() >= m_routinePruneAt) {
        std::erase_if(m_routines, [](const RoutineHandle& handle) { return !handle.IsRunning(); });
        m_routinePruneAt = std::max<size_t>(8, m_routines.size() * 2);
    }
    RoutineHandle handle = Manager().Loop().StartRoutine(std::move(routine), m_enabledToken);
    if (handle.IsRunning()) {
        m_routines.push_back(handle);
    }
    return handle;
}

void Component::StopRoutine(RoutineHandle& handle) {
    handle.Stop();
    handle = {};
}

void Component::StopAllRoutines() {
    // Emptied before the first Stop, so a routine started or stopped meanwhile cannot disturb the
    // loop.
    std::vector<RoutineHandle> routines = std::move(m_routines);
    m_routines.clear();
    m_routinePruneAt = 8;
    for (auto& handle : routines) {
        handle.Stop();
    }
}

}  // namespace tidora
