#pragma once

#include "platform/content/ContentTypes.h"

namespace tidora {

class DependencyContainer;
class SceneObject;

// Makes copies of live scene objects (pool prototypes, list item templates) the way the content
// loader builds them from a file: name, tag, layer, active flag and local pose, every component
// of a registered component type with its registered fields, enabled flags, and the children in
// order. The copy is built inactive and activated last, so its hooks see the copied fields.
//
// What the registries do not describe cannot be copied: a component of an unregistered type is
// left out (with a warning), and object-reference fields keep their defaults, as nothing records
// where the original's references point.
class SceneObjectCopier {
public:
    explicit SceneObjectCopier(ContentTypes types) : m_types(types) {}

    // The copy, as the last child of `parent` (a root of the source's scene when null). Each new
    // component is injected from `container` when one is given.
    SceneObject& Copy(const SceneObject& source, SceneObject* parent,
                      DependencyContainer* container = nullptr) const;

private:
    void CopyInto(const SceneObject& source, SceneObject& copy, DependencyContainer* container) const;

    ContentTypes m_types;
};

}  // namespace tidora
