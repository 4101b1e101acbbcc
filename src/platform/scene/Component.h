#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/time/FrameLoop.h"
#include "platform/time/Routine.h"

namespace tidora {

class ComponentLifecycle;
class Engine;
class SceneObject;
class SceneManager;
class Transform;

// Where a component is in its life. The scene graph moves it along; nothing else sets it.
enum class ComponentState : uint8_t {
    Attached,    // on its object, whose hierarchy was never active: OnCreated has not run
    Created,     // OnCreated ran; not enabled-and-active, and never started
    Enabled,     // OnEnable ran and OnDisable not since; Start is due
    Started,     // enabled-and-active and started: the per-frame hooks it opted into run
    Sleeping,    // started once, now disabled or inactive; enabled again, it skips Start
    Destroying,  // its OnDisable and OnDestroyed are running
    Destroyed,   // torn down: off its object, its lifetime token expired
};

// The per-frame hooks. A component opts into one by deriving from its interface as well:
//
//     class Spinner : public Component, public IUpdate {
//     protected:
//         void Update() override { GetTransform().Rotate(...); }
//     };
//
// Components without them cost nothing per frame; a subclass of a ticking component ticks
// whatever it overrides, and calling the base class's hook from an override is safe.
class IFixedUpdate {
public:
    virtual ~IFixedUpdate() = default;
    // Every fixed step (1/60 s), after Start.
    virtual void FixedUpdate() = 0;
};

class IUpdate {
public:
    virtual ~IUpdate() = default;
    // Every frame, after Start.
    virtual void Update() = 0;
};

class ILateUpdate {
public:
    virtual ~ILateUpdate() = default;
    // Every frame, after every Update.
    virtual void LateUpdate() = 0;
};

// A piece of behaviour attached to a scene object. Subclasses override only the hooks they need:
//
//   OnCreated    once, when the component is added to an active object, or when its object is
//                first active in the hierarchy (also for a disabled component)
//   OnEnable     each time it becomes enabled while its object is active in the hierarchy
//   Start        once, before its first FixedUpdate/Update, when enabled and active
//   OnDisable    each time it stops being enabled-and-active (also before destruction)
//   OnDestroyed  once, when destroyed, if OnCreated ran
//
// and the per-frame hooks of the interfaces above it derives from, which run only while it is
// enabled and active, and only after Start.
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

    ComponentState State() const { return m_state; }
    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Enabled, its object active in the hierarchy, and OnEnable has run.
    bool IsActiveAndEnabled() const {
        return m_state == ComponentState::Enabled || m_state == ComponentState::Started;
    }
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
    virtual void OnDestroyed() {}

private:
    friend class ComponentLifecycle;
    friend class SceneObject;
    friend class SceneManager;

    bool IsGone() const { return m_state == ComponentState::Destroyed; }

    SceneObject* m_object = nullptr;
    uint64_t m_serial = 0;
    ComponentState m_state = ComponentState::Attached;
    // What its owners asked for: the enabled switch, and destruction at the end of the frame.
    bool m_enabled = true;
    bool m_destroyRequested = false;
    uint8_t m_listedHooks = 0;  // per-frame lists the lifecycle holds it in
    std::shared_ptr<const void> m_lifetime = std::make_shared<char>();
    // Lives from OnEnable to OnDisable: the owner of the component's routines, so that a routine
    // that disabled its own component before it was listed still never runs again.
    std::shared_ptr<const void> m_enabledToken;
    std::vector<RoutineHandle> m_routines;
    size_t m_routinePruneAt = 8;
};

}  // namespace tidora

#include "platform/scene/SceneObject.h"
