/*
 * Edits and queries the tree of scene objects. A parent's child list or a scene's root list holds
 * the shared pointer that owns an object, while the links up to the parent and the scene are raw
 * pointers, so a move has to change both directions together. Each node stores its scene, so
 * moving under a parent rewrites the whole subtree. Changes of activity, tear-down and component
 * hooks are handed to the manager and its lifecycle.
 */
#include "platform/scene/SceneObject.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"

namespace tidora {

namespace {

// The write comes in as a function because m_scene is private: a lambda made inside a member of
// SceneObject may set it, this free function may not.
void SetSceneOfSubtree(SceneObject& object, detail::SceneState* scene,
                       void (*assign)(SceneObject&, detail::SceneState*)) {
    assign(object, scene);
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        SetSceneOfSubtree(*object.Child(i), scene, assign);
    }
}

}  // namespace

Engine& SceneObject::GetEngine() const {
    return m_manager.GetEngine();
}

SceneObject::SceneObject(PassKey, SceneManager& manager, std::string name, uint64_t serial)
    : m_manager(manager), m_transform(*this), m_name(std::move(name)), m_serial(serial) {}

SceneObject::~SceneObject() {
    // Release children and components while every other member is still whole: their
    // destructors may still read this object's name.
    m_components.clear();
    m_children.clear();
}

void SceneObject::SetLayer(int layer) {
    if (layer < MIN_LAYER || layer > MAX_LAYER) {
        Log::ErrorFormat("Layer {0} of object '{1}' is outside {2}..{3}; it stays {4}", layer, m_name,
                         MIN_LAYER, MAX_LAYER, m_layer);
        return;
    }
    m_layer = layer;
}

void SceneObject::SetActive(bool active) {
    if (m_activeSelf == active) {
        return;
    }
    m_activeSelf = active;
    // Once tear-down has begun only the flag changes; a Pending object still has its hierarchy
    // state updated.
    if (m_destroyState == DestroyState::Alive || m_destroyState == DestroyState::Pending) {
        m_manager.UpdateActiveInHierarchy(*this);
    }
}

SceneObject& SceneObject::Root() {
    SceneObject* object = this;
    while (object->m_parent) {
        object = object->m_parent;
    }
    return *object;
}

Scene SceneObject::GetScene() const {
    return m_scene ? Scene(m_scene->shared_from_this()) : Scene();
}

SceneObject* SceneObject::Child(size_t index) const {
    return index < m_children.size() ? m_children[index].get() : nullptr;
}

std::vector<SceneObject*> SceneObject::Children() const {
    std::vector<SceneObject*> children;
    children.reserve(m_children.size());
    for (const auto& child : m_children) {
        children.push_back(child.get());
    }
    return children;
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* object = this; object; object = object->m_parent) {
        if (object == &ancestor) {
            return true;
        }
    }
    return false;
}

bool SceneObject::SetParent(SceneObject* parent, bool keepWorldPose) {
    // Relies on the declared order of DestroyState: Destroying and Destroyed count as torn, while
    // Alive and Pending objects can still move.
    const auto torn = [](const SceneObject& o) { return o.m_destroyState >= DestroyState::Destroying; };
    if (torn(*this) || (parent && torn(*parent)) || !m_scene) {
        Log::ErrorFormat("Cannot move object '{0}': it or its new parent is destroyed", m_name);
        return false;
    }
    if (parent && parent->IsChildOf(*this)) {
        Log::ErrorFormat("Cannot move object '{0}' under '{1}': that is itself or one of its children",
                         m_name, parent->m_name);
        return false;
    }
    if (parent == m_parent) {
        return true;
    }
    const auto self = shared_from_this();  // keep alive while it is off every list
    // World values are computed through the parent links, so they are read before Detach takes the
    // object out of its old place.
    const Vector3 worldPosition = m_transform.Position();
    const Quaternion worldRotation = m_transform.Rotation();
    const Vector3 worldScale = m_transform.LossyScale();
    detail::SceneState* oldScene = m_scene;

    m_manager.Detach(*this);
    if (parent) {
        parent->m_children.push_back(self);
        m_parent = parent;
        // Descendants hold their own copy of the scene pointer, so the whole subtree takes the new
        // parent's scene. In the root branch below the scene stays the same, and only this
        // object's pointer is set.
        SetSceneOfSubtree(*this, parent->m_scene,
                          [](SceneObject& o, detail::SceneState* s) { o.m_scene = s; });
    } else {
        oldScene->roots.push_back(self);
        m_scene = oldScene;
    }
    // The setters convert through the new parent, so the links must already be in place. Scale is
    // divided per axis: world 6 under a parent of 2 gives local 3, and a parent axis of 0 gives 0
    // instead of a division by zero.
    if (keepWorldPose) {
        m_transform.SetPosition(worldPosition);
        m_transform.SetRotation(worldRotation);
        const Vector3 parentScale = parent ? parent->m_transform.LossyScale() : Vector3::One();
        m_transform.SetLocalScale({parentScale.x == 0 ? 0 : worldScale.x / parentScale.x,
                                   parentScale.y == 0 ? 0 : worldScale.y / parentScale.y,
                                   parentScale.z == 0 ? 0 : worldScale.z / parentScale.z});
    }
    m_manager.UpdateActiveInHierarchy(*this);
    if (m_scene != oldScene) {
        m_manager.Lifecycle().RefreshTree(*this);  // a scene whose builder runs holds hooks back
    }
    return true;
}

size_t SceneObject::SiblingIndex() const {
    const auto& siblings = m_parent ? m_parent->m_children : (m_scene ? m_scene->roots : m_children);
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return i;
        }
    }
    return 0;
}

void SceneObject::SetSiblingIndex(size_t index) {
    if (!m_parent && !m_scene) {
        return;
    }
    auto& siblings = m_parent ? m_parent->m_children : m_scene->roots;
    const size_t from = SiblingIndex();
    // Stops on an empty list, where size() - 1 below would wrap round to a huge number.
    if (from >= siblings.size()) {
        return;
    }
    // The target counts places after the removal: moving A to 2 in A, B, C, D first leaves B, C, D
    // and then gives B, C, A, D.
    const size_t to = std::min(index, siblings.size() - 1);
    auto self = siblings[from];
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(to), std::move(self));
}

void SceneObject::SetAsLastSibling() {
    SetSiblingIndex(static_cast<size_t>(-1));
}

// Takes one name per round: "Panel/Ok" looks for Panel here, then for Ok under it. The first
// sibling with a matching name wins; a later one of the same name is not tried when the rest of
// the path fails. An empty name, as in "/Ok" or "Panel/", gives null.
SceneObject* SceneObject::FindChild(std::string_view nameOrPath) const {
    const SceneObject* current = this;
    while (current) {
        const size_t slash = nameOrPath.find('/');
        const std::string_view name = nameOrPath.substr(0, slash);
        if (name.empty()) {
            return nullptr;
        }
        const SceneObject* next = nullptr;
        for (const auto& child : current->m_children) {
            if (child->m_name == name) {
                next = child.get();
                break;
            }
        }
        if (slash == std::string_view::npos || !next) {
            return const_cast<SceneObject*>(next);
        }
        nameOrPath.remove_prefix(slash + 1);
        current = next;
    }
    return nullptr;
}

SceneObject& SceneObject::CreateChild(std::string name) {
    return m_manager.CreateObject(std::move(name), this);
}

Component* SceneObject::ComponentAt(size_t index) const {
    return index < m_components.size() ? m_components[index].get() : nullptr;
}

void SceneObject::Destroy() {
    m_manager.RequestDestroy(*this);
}

void SceneObject::DestroyImmediate() {
    m_manager.DestroyObjectNow(*this);
}

// Checks the whole parent chain, so a child counts as destroyed as soon as an ancestor is Pending,
// even while its own state is still Alive.
bool SceneObject::IsDestroyed() const {
    for (const SceneObject* object = this; object; object = object->m_parent) {
        if (object->m_destroyState != DestroyState::Alive) {
            return true;
        }
    }
    return false;
}

void SceneObject::AttachComponent(std::shared_ptr<Component> component) {
    component->m_object = this;
    component->m_serial = m_manager.NextSerial();
    if (m_destroyState == DestroyState::Destroyed) {
        Log::WarningFormat("Component added to the destroyed object '{0}' is destroyed at once", m_name);
        m_manager.Lifecycle().Finalise(*component);
        // Keeps the component alive past this call, because AddComponent still returns a reference
        // to it.
        m_manager.Lifecycle().KeepUntilNextFrame(std::move(component));
        return;
    }
    // The reference is taken first, as the move empties the pointer. The component joins the list
    // before Refresh, so a hook that runs there can already find it through GetComponent.
    Component& added = *component;
    m_components.push_back(std::move(component));
    m_manager.Lifecycle().Refresh(added);
}

}  // namespace tidora
