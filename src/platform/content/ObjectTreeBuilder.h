#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/content/ContentTypes.h"
#include "platform/content/ObjectSources.h"
#include "platform/scene/Scene.h"
#include "platform/types/JsonContext.h"

namespace tidora {

class DependencyContainer;
class ObjectTemplate;
class SceneManager;
class SceneObject;

// Turns the object nodes of one content file into scene objects, in two passes:
//   1. `Build` creates each node's object, its components and their plain fields, and its
//      children, and notes the references it meets;
//   2. `Finish` resolves the references (now that the whole tree exists), injects every created
//      component from the container, activates the roots whose activation was held back, and logs
//      every content error with the file and the path inside it.
// Errors never stop the build: what could be read is created, the rest keeps its defaults.
//
// Node:       {"name", "active", "tag", "layer", "position", "rotation", "scale",
//              "components": [...], "children": [...]}
// Component:  {"type": "<registered full name>", "enabled": true, "fields": {...}}
// References: {"$ref": "Root/Child"} or {"$ref": "Root/Child", "component": "<full name>"}, where
//             the path starts at a root node of the same file and follows node names; a list
//             field takes an array of them.
// Placement: {"template": {"$asset": "<key>"}, "overrides": [...], <node members>} builds the
//             template's tree in place of the node (in its own file's scope: its references and
//             errors are its own), then lays the node's members over its root, applies the
//             overrides ({"path": "Door", "active": false} or {"path": "Door", "component":
//             "<full name>", "enabled": true, "fields": {...}}; no path: the root) and adds the
//             node's components and children. References of this file may point into the placed
//             tree. A template that would place itself, directly or through others, is refused:
//             the node is made without it.
class ObjectTreeBuilder {
public:
    // Placements nested deeper than this are refused.
    static constexpr size_t MAX_PLACEMENT_DEPTH = 16;

    // `placing` names the files whose placements led here, outermost first.
    ObjectTreeBuilder(ContentTypes types, std::string file, std::vector<std::string> placing = {});
    ObjectTreeBuilder(const ObjectTreeBuilder&) = delete;
    ObjectTreeBuilder& operator=(const ObjectTreeBuilder&) = delete;

    // Marks where in the file the next nodes are ("root", "objects"[3]) while it lives.
    JsonContext& Context() { return m_context; }

    // Builds a root node under `parent`, or as a root of `scene` when `parent` is null (of the
    // active scene when `scene` is invalid). With `holdActivation` the new object stays inactive
    // until `Finish`, so that no hook runs on a half-built tree; scenes that are still being built
    // hold their hooks back themselves. Null when the node is not an object.
    SceneObject* Build(const Json& node, SceneManager& manager, SceneObject* parent, Scene scene,
                       bool holdActivation);

    // `container` may be null: nothing is injected then.
    void Finish(DependencyContainer* container);

    // Notes where each object built from this file's own nodes was authored from now on; null
    // stops it. `sources` must outlive the build.
    void RecordSources(ObjectSources* sources) { m_sources = sources; }

    // Content errors seen so far: this file's (reported by `Finish`) and those of placed templates
    // (reported as each placement is built).
    size_t ErrorCount() const { return m_context.ErrorCount() + m_lateErrors.size() + m_placedErrors; }

private:
    struct PendingReference {
        Component* owner;
        const ReferenceField* field;
        std::string target;
        std::string component;
        std::string where;
        Json entry;
    };
    struct Created {
        Component* component;
        const ComponentType* type;
    };
    struct HeldRoot {
        SceneObject* object;
        bool active;
    };

    struct Placed {
        SceneObject* root = nullptr;
        bool active = true;
        std::string name;                                      // the root's name in the placed template
        std::unordered_map<std::string, SceneObject*> byPath;  // paths below the root ("Door/Handle")
    };

    SceneObject* BuildNode(const Json& node, SceneManager& manager, SceneObject* parent, Scene scene,
                           const std::string& parentPath, bool holdActivation);
    std::shared_ptr<const ObjectTemplate> FindPlaced(const Json& reference);
    Placed Place(const ObjectTemplate& placed, SceneManager& manager, SceneObject* parent, Scene scene,
                 bool holdActivation);
    void ApplyOverrides(const Json& overrides, const std::string& rootPath, SceneObject& root,
                        bool& rootActive);
    void ApplyOverride(const Json& entry, const std::string& rootPath, SceneObject& root, bool& rootActive);
    void ReadNodeMembers(const Json& node, SceneObject& object, bool& active);
    // Reads one of the members an object node and an override share; false for any other member.
    bool ReadObjectMember(const std::string& member, const Json& value, SceneObject& object, bool& active);
    void BuildComponent(const Json& entry, SceneObject& object);
    void ReadFields(const Json& fields, Component& component, const ComponentType& type);
    void ReadReference(const Json& value, Component& component, const ReferenceField& field);
    void ResolveReferences();
    void LateError(const std::string& where, std::string message);

    ContentTypes m_types;
    std::string m_file;
    std::vector<std::string> m_chain;  // the placing files and this one
    JsonContext m_context;
    std::unordered_map<std::string, SceneObject*> m_byPath;
    std::vector<PendingReference> m_references;
    std::vector<Created> m_created;
    std::vector<HeldRoot> m_heldRoots;
    std::vector<JsonError> m_lateErrors;
    size_t m_placedErrors = 0;
    ObjectSources* m_sources = nullptr;
};

}  // namespace tidora
