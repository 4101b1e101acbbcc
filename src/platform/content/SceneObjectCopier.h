#pragma once

#include <unordered_map>
#include <vector>

#include "platform/content/ContentTypes.h"

namespace tidora {

class Component;
class DependencyContainer;
class SceneObject;

// Duplicates a live subtree (pool prototypes, list items, a whole fridge) the way the content
// loader builds one from a file: name, tag, layer, active flag and local pose of every object,
// every component of a registered component type with its registered fields and enabled flag, and
// the children in order. Plain values are copied as they are (shared content such as a mesh or a
// controller stays shared); records held by pointer and collections go through a document, so
// that the copy has its own. Then, as the loader does:
//   1. reference fields are remapped: a reference to an object or component inside the copied
//      subtree points to its copy, one to anything outside keeps pointing there;
//   2. each component type that carries run-time state beyond its fields takes it over from its
//      original (an animator keeps its controller, current state, time and parameters);
//   3. every new component is injected from the container, when one is given;
//   4. the copy, held inactive until now, takes the original's active flag, so its hooks see it whole.
//
// A component of an unregistered type is left out, with a warning, and so are references to it.
class SceneObjectCopier {
public:
    explicit SceneObjectCopier(ContentTypes types) : m_types(types) {}

    // The copy, as the last child of `parent` (a root of the source's scene when null).
    SceneObject& Copy(const SceneObject& source, SceneObject* parent,
                      DependencyContainer* container = nullptr) const;

private:
    struct CopiedComponent {
        const Component* original;
        Component* copy;
        const ComponentType* kind;
    };
    struct Copying {
        std::unordered_map<const SceneObject*, SceneObject*> objects;
        std::unordered_map<const Component*, Component*> components;
        std::vector<CopiedComponent> copied;
    };

    void CopyInto(const SceneObject& source, SceneObject& copy, Copying& copying) const;
    void CopyComponents(const SceneObject& source, SceneObject& copy, Copying& copying) const;
    void RemapReferences(const Copying& copying) const;
    void RemapReference(const Copying& copying, const CopiedComponent& entry, const ReferenceField& field,
                        const ReferenceTarget& target) const;

    ContentTypes m_types;
};

}  // namespace tidora
