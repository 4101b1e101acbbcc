#pragma once

#include <typeinfo>

#include "core/commands/TypeName.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"

namespace tidora {

// The base of a component that must exist once per run and outlive scene loads:
//
//     class AnalyticsManager : public RootSingletonManager<AnalyticsManager> { ... };
//
// The first one created becomes `Instance()`: its object is renamed after the class, made a root
// object and kept across scene loads. A later one destroys its whole object at once, so none of
// its other hooks run. Subclasses put their start-up in `OnSingletonCreated`, which only the
// instance gets.
template <typename T>
class RootSingletonManager : public Component {
public:
    // The live instance, or null before the first one is created and after it is destroyed.
    static T* Instance() { return m_instance.Get(); }

protected:
    void OnCreated() final {
        T* current = m_instance.Get();
        // One that is being torn down already (its scene unloading) no longer counts.
        if (current && current != this && !current->IsDestroyed()) {
            Object().DestroyImmediate();
            return;
        }
        Object().SetName(ReadableTypeName(typeid(T)));
        Object().SetParent(nullptr);
        m_instance = ObjectRef<T>(static_cast<T*>(this));
        Manager().DontDestroyOnLoad(Object());
        OnSingletonCreated();
    }

    // Runs once, for the instance only, after it has been set up.
    virtual void OnSingletonCreated() {}

private:
    // A weak reference: it reads empty once the instance is destroyed.
    static inline ObjectRef<T> m_instance;
};

}  // namespace tidora
