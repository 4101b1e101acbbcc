#pragma once

#include <memory>
#include <type_traits>
#include <vector>

#include "platform/container/DependencyContainer.h"
#include "platform/content/SceneObjectCopier.h"
#include "platform/log/Log.h"
#include "platform/scene/ObjectRef.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"

namespace tidora {

class ComponentTypes;
class TypeRegistry;

// A pool of copies of one prototype (a component, or a plain scene node for T = SceneObject).
// A new instance is a copy of the prototype's object under the prototype's parent; returned
// instances are deactivated and handed out again before any new copy is made.
//
// Content field: "m_proto" (the prototype). The copier comes from the container, or SetCopier.
template <typename T>
class ComponentPool : public Component {
    static_assert(std::is_base_of_v<Component, T> || std::is_same_v<T, SceneObject>,
                  "a pool holds components or scene objects");

public:
    void Inject(DependencyContainer& container) {
        if (auto copier = container.TryResolve<SceneObjectCopier>()) {
            m_copier = std::move(copier);
        }
    }
    void SetCopier(std::shared_ptr<const SceneObjectCopier> copier) { m_copier = std::move(copier); }

    T* Prototype() const { return m_proto.Get(); }
    void SetPrototype(T* prototype) { m_proto = ObjectRef<T>(prototype); }

    // A returned instance, or a new copy; active. Null without a prototype or a copier.
    T* CreateInstance() {
        while (!m_free.empty()) {
            ObjectRef<T> reused = m_free.back();
            m_free.pop_back();
            if (T* instance = reused.Get()) {
                ObjectOf(*instance).SetActive(true);
                return instance;
            }
        }
        T* prototype = m_proto.Get();
        if (prototype == nullptr || !m_copier) {
            Log::ErrorFormat("Pool {0} has no {1}; no instance is made", Name(),
                             prototype ? "copier" : "prototype");
            return nullptr;
        }
        SceneObject& source = ObjectOf(*prototype);
        SceneObject& copy = m_copier->Copy(source, source.Parent());
        copy.SetActive(true);
        if constexpr (std::is_same_v<T, SceneObject>) {
            return &copy;
        } else {
            return copy.GetComponent<T>();
        }
    }

    // Deactivates the instance and keeps it for the next CreateInstance.
    void ReturnInstance(T* instance) {
        if (instance == nullptr) {
            return;
        }
        for (const ObjectRef<T>& kept : m_free) {
            if (kept.Get() == instance) {
                return;
            }
        }
        ObjectOf(*instance).SetActive(false);
        m_free.emplace_back(instance);
    }

    size_t FreeCount() const { return m_free.size(); }

protected:
    ObjectRef<T> m_proto;

private:
    static SceneObject& ObjectOf(T& item) {
        if constexpr (std::is_same_v<T, SceneObject>) {
            return item;
        } else {
            return item.Object();
        }
    }

    std::shared_ptr<const SceneObjectCopier> m_copier;
    std::vector<ObjectRef<T>> m_free;
};

// The pools content names: of images, and of plain scene nodes.
class ImagePool : public ComponentPool<Image> {
public:
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);
};
class TransformPool : public ComponentPool<SceneObject> {
public:
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);
};

}  // namespace tidora
