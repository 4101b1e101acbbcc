#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/content/ObjectSources.h"
#include "platform/content/ObjectTemplate.h"

namespace tidora {

class SceneObject;

// A level template beside the tree built from it: finds the node of the file that an object of
// the tree, or one of its fields, was authored at. Objects that a placed template made (a cup's
// grid, its camera) belong to the node of this file that placed them.
class LevelSource {
public:
    LevelSource(std::string file, std::shared_ptr<const ObjectTemplate> level);

    const std::string& File() const { return m_file; }
    const ObjectTemplate& Template() const { return *m_template; }
    // Filled by the instantiation of `Template()`.
    ObjectSources& Sources() { return m_sources; }

    // The path of the node `object` or its nearest ancestor was built from; "$.root" when none is.
    std::string PathOf(const SceneObject& object) const;
    // Where `field` of the component of type `component` (its full name) is authored on the node
    // of `object`: in the node's components or in an override of its placement's root. The node's
    // path when it is not authored there.
    std::string FieldPathOf(const SceneObject& object, std::string_view component,
                            std::string_view field) const;

private:
    const ObjectSource* SourceOf(const SceneObject& object) const;

    std::string m_file;
    std::shared_ptr<const ObjectTemplate> m_template;
    ObjectSources m_sources;
};

}  // namespace tidora
