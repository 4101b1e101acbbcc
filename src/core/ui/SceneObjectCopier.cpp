/*
 * Duplicates a live scene object by walking its tree and rebuilding it through the type
 * registries. Copy makes the root object and holds it inactive during the work, while CopyInto
 * fills in one object and calls itself for its live children. Field values travel as JSON, written
 * from the original and read back into the new component, so the copy gets what the registered
 * fields can express.
 */
#include "core/ui/SceneObjectCopier.h"

#include <typeindex>

#include "platform/container/DependencyContainer.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/types/JsonContext.h"

namespace tidora {

SceneObject& SceneObjectCopier::Copy(const SceneObject& source, SceneObject* parent,
                                     DependencyContainer* container) const {
    SceneObject& copy = parent ? source.Manager().CreateObject(source.Name(), parent)
                               : source.Manager().CreateObject(source.Name(), source.GetScene());
    // Held inactive while it is filled in, so that no hook runs on a half-made copy.
    copy.SetActive(false);
    CopyInto(source, copy, container);
    copy.SetActive(source.IsActiveSelf());
    return copy;
}

void SceneObjectCopier::CopyInto(const SceneObject& source, SceneObject& copy,
                                 DependencyContainer* container) const {
    copy.SetTag(source.Tag());
    copy.SetLayer(source.Layer());
    const Transform& from = source.GetTransform();
    Transform& to = copy.GetTransform();
    to.SetLocalPositionAndRotation(from.LocalPosition(), from.LocalRotation());
    to.SetLocalScale(from.LocalScale());

    for (size_t i = 0; i < source.ComponentCount(); ++i) {
        Component* original = source.ComponentAt(i);
        if (original == nullptr || original->IsDestroyed()) {
            continue;
        }
        // The lookup uses the component's dynamic type, so a derived component needs its own
        // registration; one whose base class alone is registered is left out.
        const TypeInfo* type = m_types.registry.Find(std::type_index(typeid(*original)));
        const ComponentType* kind = type ? m_types.components.Find(*type) : nullptr;
        if (kind == nullptr) {
            Log::WarningFormat(
                "Copy of {0}: component {1} is not a registered component type and is left out",
                source.Name(), typeid(*original).name());
            continue;
        }
        Component& made = kind->add(copy);
        JsonContext context(m_types.registry);
        const void* fromFields = kind->fieldsOf(*original);
        void* toFields = kind->fieldsOf(made);
        for (const FieldRef& field : type->AllFields()) {
            const std::string& name = field.field->Name();
            // A field that yields no value is passed over, so the new component keeps what it had
            // from its creation.
            if (std::optional<Json> value = type->WriteField(fromFields, name, context)) {
                type->ReadField(toFields, name, *value, context);
            }
        }
        // The enabled flag and the injection come after the fields, so injected code finds the
        // copied values in place.
        made.SetEnabled(original->IsEnabled());
        if (container != nullptr && kind->inject) {
            kind->inject(made, *container);
        }
    }

    for (const SceneObject* child : source.Children()) {
        if (child->IsDestroyed()) {
            continue;
        }
        SceneObject& childCopy = copy.CreateChild(child->Name());
        // The child's own flag can be set at once, because the root above it stays inactive until
        // Copy restores it.
        childCopy.SetActive(child->IsActiveSelf());
        CopyInto(*child, childCopy, container);
    }
}

}  // namespace tidora
