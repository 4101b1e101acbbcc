#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace tidora {

class SceneManager;

// A node of the scene graph: a name, a tag, a layer, an active flag, a transform, children and
// components. Objects are created by `SceneManager::CreateObject` (or `CreateChild`) and owned by
// the graph: a root object by its scene, a child by its parent. Hold them from outside through
// `ObjectRef<SceneObject>` or `LifetimeToken()`; a plain reference is only safe within the
// current frame.
//
// Activation: an object is active in the hierarchy when it and all its ancestors are active.
// Deactivating an object calls OnDisable on the enabled components of it and of every child that
// was active in the hierarchy, parents first; activating calls OnCreated (first time) and
// OnEnable the same way.
//
// Destruction: `Destroy()` marks the object (and so its children) destroyed at once and tears it
// down at the end of the frame: OnDisable, then OnDestroyed, on every component of the subtree,
// parents first. `DestroyImmediate()` does the same now; it is safe from inside the object's own
// hooks. After tear-down every `ObjectRef` to the subtree reads empty.
class SceneObject : public std::enable_shared_from_this<SceneObject> {
    struct PassKey {
        explicit PassKey() = default;
    };

public:
    static constexpr int MIN_LAYER = 0;
    static constexpr int MAX_LAYER = 31;
    static constexpr std::string_view DEFAULT_TAG = "Untagged";

    SceneObject(PassKey, SceneManager& manager, std::string name, uint64_t serial);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    SceneManager& Manager() const { return m_manager; }
    Engine& GetEngine() const;
    Transform& GetTransform() { return m_transform; }
    const Transform& GetTransform() const { return m_transform; }

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    int Layer() const { return m_layer; }
    // 0 to 31; another value is logged and ignored.
    void SetLayer(int layer);
    uint64_t CreationSerial() const { return m_serial; }

    // ---- activation
    bool IsActiveSelf() const { return m_activeSelf; }
    bool IsActiveInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);

    // ---- hierarchy
    SceneObject* Parent() const { return m_parent; }
    SceneObject& Root();
    // The scene this object belongs to (its root's scene).
    Scene GetScene() const;
    size_t ChildCount() const { return m_children.size(); }
    // Null when `index` is out of range.
    SceneObject* Child(size_t index) const;
    std::vector<SceneObject*> Children() const;
    // Moves this object under `parent` (null: a root object of its current scene), as the last
    // child. With `keepWorldPose` the world position, rotation and (lossy) scale stay as they
    // were and the local values change; without it the local values stay. Refused with an error
    // when `parent` is this object or one of its descendants, or when either is destroyed.
    // Returns whether the object was moved.
    bool SetParent(SceneObject* parent, bool keepWorldPose = true);
    bool IsChildOf(const SceneObject& ancestor) const;  // true for the object itself too
    // Index among the siblings (among the scene's roots for a root object).
    size_t SiblingIndex() const;
    void SetSiblingIndex(size_t index);  // clamped to the last place
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A direct child by name, or a descendant by a path of names separated by '/' ("Panel/Ok").
    // Inactive children are found too. Null when there is none.
    SceneObject* FindChild(std::string_view nameOrPath) const;
    // Creates a new active object as the last child of this one, local pose at identity.
    SceneObject& CreateChild(std::string name);

    // ---- components
    // Creates a `T` from `args`, attaches it and, when this object is active in the hierarchy,
    // runs its OnCreated and OnEnable before returning. The reference stays valid for the rest of
    // the frame even if a hook destroys the component or the object at once.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args);
    // The first component of (or derived from) `T` on this object, or null.
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    // This object first, then its children depth-first in sibling order. Objects inactive in the
    // hierarchy are skipped unless `includeInactive`.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object first, then its ancestors up to the root.
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;
    size_t ComponentCount() const { return m_components.size(); }
    Component* ComponentAt(size_t index) const;

    // ---- lifetime
    void Destroy();
    void DestroyImmediate();
    // True from the moment this object or one of its ancestors was destroyed.
    bool IsDestroyed() const;
    // Expires when the object is torn down.
    std::weak_ptr<const void> LifetimeToken() const { return m_lifetime; }

private:
    friend class ComponentLifecycle;
    friend class SceneManager;
    friend class Component;

    enum class DestroyState { Alive, Pending, Destroying, Destroyed };

    void AttachComponent(std::shared_ptr<Component> component);
    template <typename T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive, bool firstOnly) const;

    SceneManager& m_manager;
    Transform m_transform;
    std::string m_name;
    std::string m_tag{DEFAULT_TAG};
    int m_layer = 0;
    uint64_t m_serial;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;  // set when it joins a scene
    DestroyState m_destroyState = DestroyState::Alive;
    SceneObject* m_parent = nullptr;
    detail::SceneState* m_scene = nullptr;  // the scene of its root
    std::shared_ptr<const void> m_lifetime = std::make_shared<char>();
    std::vector<std::shared_ptr<SceneObject>> m_children;
    // Last member: released first, while the rest of the object is still whole.
    std::vector<std::shared_ptr<Component>> m_components;
};

// ---- templates

template <typename T, typename... Args>
T& SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component subclass");
    auto component = std::make_shared<T>(std::forward<Args>(args)...);
    T& result = *component;
    AttachComponent(std::move(component));
    return result;
}

template <typename T>
T* SceneObject::GetComponent() const {
    for (const auto& component : m_components) {
        if (component->IsGone()) {
            continue;
        }
        if (auto* found = dynamic_cast<T*>(component.get())) {
            return found;
        }
    }
    return nullptr;
}

template <typename T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : m_components) {
        if (auto* match = dynamic_cast<T*>(component.get()); match && !component->IsGone()) {
            found.push_back(match);
        }
    }
    return found;
}

template <typename T>
void SceneObject::CollectInChildren(std::vector<T*>& found, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !m_activeInHierarchy) {
        return;
    }
    for (const auto& component : m_components) {
        if (auto* match = dynamic_cast<T*>(component.get()); match && !component->IsGone()) {
            found.push_back(match);
            if (firstOnly) {
                return;
            }
        }
    }
    for (const auto& child : m_children) {
        child->CollectInChildren(found, includeInactive, firstOnly);
        if (firstOnly && !found.empty()) {
            return;
        }
    }
}

template <typename T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, true);
    return found.empty() ? nullptr : found.front();
}

template <typename T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, false);
    return found;
}

template <typename T>
T* SceneObject::GetComponentInParent(bool includeInactive) const {
    for (const SceneObject* object = this; object; object = object->m_parent) {
        if (!includeInactive && !object->m_activeInHierarchy) {
            continue;
        }
        if (T* found = object->GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

template <typename T>
T* Component::GetComponent() const {
    return m_object->GetComponent<T>();
}

template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_object->GetComponentInChildren<T>(includeInactive);
}

template <typename T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return m_object->GetComponentsInChildren<T>(includeInactive);
}

template <typename T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return m_object->GetComponentInParent<T>(includeInactive);
}

}  // namespace tidora
