#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/time/FrameLoop.h"
#include "platform/time/Routine.h"

namespace tidora {

class Engine;
class SceneObject;
class SceneManager;
class Transform;

// A piece of behaviour attached to a scene object. Subclasses override only the hooks they need:
//
//   OnCreated    once, when the component is added to an active object, or when its object is
//                first active in the hierarchy (also for a disabled component)
//   OnEnable     each time it becomes enabled while its object is active in the hierarchy
//   Start        once, before its first FixedUpdate/Update, when enabled and active
//   FixedUpdate  every physics step            (these three only while enabled and
//   Update       every frame                    active, and only after Start)
//   LateUpdate   every frame, after all Updates
//   OnDisable    each time it stops being enabled-and-active (also before destruction)
//   OnDestroyed  once, when destroyed, if OnCreated ran
//
// The per-frame hooks cost nothing for a component that does not override them: the base
// versions tell the scene manager that the hook is not needed and the component leaves that
// per-frame list for good. An override must therefore never call `Component::Update()` (or the
// other two) as a base call.
//
// Components are created by `SceneObject::AddComponent<T>(args...)` and owned by their object.
// `Object()` is valid from `OnCreated` on, not in the constructor. Hold them from outside through
// `ObjectRef<T>`.
class Component : public std::enable_shared_from_this<Component> {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& Object() const { return *m_object; }
    Transform& GetTransform() const;
    SceneManager& Manager() const;
    // The engine of this component's scene: its loop, tweens, input, screen, physics, cameras.
    Engine& GetEngine() const;
    const std::string& Name() const;

    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Enabled, its object active in the hierarchy, and OnEnable has run.
    bool IsActiveAndEnabled() const { return m_enableInvoked; }
    // True from the moment `Destroy` is called on it or on its object (or an ancestor).
    bool IsDestroyed() const;

    // Destroys this component at the end of the frame / at once.
    void Destroy();
    void DestroyImmediate();

    // Expires when this component is destroyed; use it as the owner of timers and routines.
    std::weak_ptr<const void> LifetimeToken() const { return m_lifetime; }

    // Runs `routine` on the frame loop as long as this component stays enabled and active: the
    // routine is stopped when the component is disabled, its object deactivated, or either is
    // destroyed. Refused (with a warning) while the component is not active and enabled.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    // Lookups on this component's object and its hierarchy (see SceneObject).
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Order of creation in the scene manager; per-frame hooks run in this order.
    uint64_t CreationSerial() const { return m_serial; }

protected:
    virtual void OnCreated() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void FixedUpdate() { m_unusedHooks |= HOOK_FIXED_UPDATE; }
    virtual void Update() { m_unusedHooks |= HOOK_UPDATE; }
    virtual void LateUpdate() { m_unusedHooks |= HOOK_LATE_UPDATE; }
    virtual void OnDestroyed() {}

private:
    friend class SceneObject;
    friend class SceneManager;

    static constexpr uint8_t HOOK_FIXED_UPDATE = 1;
    static constexpr uint8_t HOOK_UPDATE = 2;
    static constexpr uint8_t HOOK_LATE_UPDATE = 4;

    SceneObject* m_object = nullptr;
    uint64_t m_serial = 0;
    bool m_enabled = true;
    bool m_created = false;        // OnCreated has run
    bool m_enableInvoked = false;  // OnEnable has run and OnDisable has not since
    bool m_started = false;
    bool m_startQueued = false;
    bool m_pendingDestroy = false;
    bool m_destroying = false;  // OnDisable/OnDestroyed of its destruction are running
    bool m_finalised = false;   // gone: off its object, token expired
    uint8_t m_unusedHooks = 0;  // per-frame hooks the component turned out not to override
    uint8_t m_inTickList = 0;   // per-frame lists the manager holds it in
    std::shared_ptr<const void> m_lifetime = std::make_shared<char>();
    // Lives from OnEnable to OnDisable: the owner of the component's routines, so that a routine
    // that disabled its own component before it was listed still never runs again.
    std::shared_ptr<const void> m_enabledToken;
    std::vector<RoutineHandle> m_routines;
    size_t m_routinePruneAt = 8;
};

}  // namespace tidora

#include "platform/scene/SceneObject.h"
