/*
 * Duplicates a subtree in passes that share one Copying record. The first pass walks the source
 * depth first, makes each object with its components, and notes which copy stands for which
 * original. Reference fields wait until that walk has ended, since a field may name an object
 * further down the tree. Run-time state, injection and the root's active flag follow in that
 * order.
 */
#include "platform/content/SceneObjectCopier.h"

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
    Copying copying;
    CopyInto(source, copy, copying);
    RemapReferences(copying);
    // Runs after remapping, so a component takes over its state with its fields and references
    // already in place. A type without such a step is passed over.
    for (const CopiedComponent& entry : copying.copied) {
        if (entry.kind->continueFrom) {
            entry.kind->continueFrom(*entry.original, *entry.copy);
        }
    }
    // A loop of its own, so that no component is injected before all of them have their state.
    // With a null container this pass does not run.
    if (container != nullptr) {
        for (const CopiedComponent& entry : copying.copied) {
            entry.kind->inject(*entry.copy, *container);
        }
    }
    copy.SetActive(source.IsActiveSelf());
    return copy;
}

void SceneObjectCopier::CopyInto(const SceneObject& source, SceneObject& copy, Copying& copying) const {
    // This entry is how RemapReference later tells a target inside the subtree from one outside
    // it.
    copying.objects.emplace(&source, &copy);
    copy.SetTag(source.Tag());
    copy.SetLayer(source.Layer());
    const Transform& from = source.GetTransform();
    Transform& to = copy.GetTransform();
    to.SetLocalPositionAndRotation(from.LocalPosition(), from.LocalRotation());
    to.SetLocalScale(from.LocalScale());
    CopyComponents(source, copy, copying);

    // A destroyed child is skipped with everything below it, so nothing of that branch enters the
    // maps.
    for (const SceneObject* child : source.Children()) {
        if (child->IsDestroyed()) {
            continue;
        }
        SceneObject& childCopy = copy.CreateChild(child->Name());
        // Set straight away, unlike the root's flag: the root above is still inactive and holds
        // the hooks back for the whole tree.
        childCopy.SetActive(child->IsActiveSelf());
        CopyInto(*child, childCopy, copying);
    }
}

void SceneObjectCopier::CopyComponents(const SceneObject& source, SceneObject& copy, Copying& copying) const {
    // One context serves all components of this object, so field errors add up across them and
    // give a single warning at the end.
    JsonContext context(m_types.registry);
    context.SetAssets(m_types.assets);  // content from assets is copied as the same asset
    for (size_t i = 0; i < source.ComponentCount(); ++i) {
        Component* original = source.ComponentAt(i);
        if (original == nullptr || original->IsDestroyed()) {
            continue;
        }
        // The lookup goes by the component's dynamic type. A type the registry knows but that was
        // not added as a component type is left out as well.
        const TypeInfo* type = m_types.registry.Find(std::type_index(typeid(*original)));
        const ComponentType* kind = type ? m_types.components.Find(*type) : nullptr;
        if (kind == nullptr) {
            Log::WarningFormat(
                "Copy of {0}: component {1} is not a registered component type and is left out",
                source.Name(), typeid(*original).name());
            continue;
        }
        Component& made = kind->add(copy);
        // CopyField works on untyped addresses, so both must come from the kind that matches the
        // component's dynamic type.
        const void* fromFields = kind->fieldsOf(*original);
        void* toFields = kind->fieldsOf(made);
        for (const FieldRef& field : type->AllFields()) {
            type->CopyField(field, fromFields, toFields, context);
        }
        made.SetEnabled(original->IsEnabled());
        // The map answers lookups by original; the list keeps the order of creation and carries
        // the kind for the later passes.
        copying.components.emplace(original, &made);
        copying.copied.push_back(CopiedComponent{original, &made, kind});
    }
    // A field that fails does not stop the copy: the component stays, with the fields that did
    // copy.
    if (context.HasErrors()) {
        Log::WarningFormat("Copy of {0}: {1} field(s) could not be copied, the first at {2}: {3}",
                           source.Name(), context.ErrorCount(), context.Errors().front().path,
                           context.Errors().front().message);
    }
}

// Reads targets from the originals and writes them to the copies, so both maps must already cover
// the whole subtree.
void SceneObjectCopier::RemapReferences(const Copying& copying) const {
    for (const CopiedComponent& entry : copying.copied) {
        for (const ReferenceField& field : entry.kind->references) {
            if (!field.IsList()) {
                RemapReference(copying, entry, field, field.read(*entry.original));
                continue;
            }
            // The copy's list is built anew in the original's order.
            field.clear(*entry.copy);
            for (const ReferenceTarget& target : field.readList(*entry.original)) {
                RemapReference(copying, entry, field, target);
            }
        }
    }
}

// For example, in a copied panel a field naming a label of that panel gets the label's copy, while
// one naming an object elsewhere in the scene gets that same object.
void SceneObjectCopier::RemapReference(const Copying& copying, const CopiedComponent& entry,
                                       const ReferenceField& field, const ReferenceTarget& target) const {
    // An empty reference assigns nothing, so the copy's field stays as it is.
    if (target.object == nullptr) {
        return;
    }
    const auto inside = copying.objects.find(target.object);
    if (inside == copying.objects.end()) {
        field.assign(*entry.copy, *target.object, target.component, target.entry);
        return;
    }
    // Stays null when the reference names only an object.
    Component* component = nullptr;
    if (target.component != nullptr) {
        const auto copied = copying.components.find(target.component);
        // The object was copied but this component was not: it was unregistered or already
        // destroyed when CopyComponents passed it.
        if (copied == copying.components.end()) {
            Log::WarningFormat("Copy of {0}: field {1} names a component that was left out",
                               entry.original->Name(), field.name);
            return;
        }
        component = copied->second;
    }
    field.assign(*entry.copy, *inside->second, component, target.entry);
}

}  // namespace tidora
