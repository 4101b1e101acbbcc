/*
 * Walks object nodes depth first and creates scene objects from them, leaving for the end whatever
 * needs the whole tree. While nodes are built, the builder gathers object paths, pending
 * references, created components and held roots; Finish then consumes these in a fixed order. A
 * placed template is built by a second, inner builder with its own paths and errors, which hands
 * its objects and components back to the outer one. Overrides and the node's own additions are
 * then laid on top of that finished subtree.
 */
#include "platform/content/ObjectTreeBuilder.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

#include "platform/container/DependencyContainer.h"
#include "platform/content/ContentFile.h"
#include "platform/content/ObjectTemplate.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/scene/SceneManager.h"
#include "platform/types/JsonCodec.h"

namespace tidora {

namespace {

// Serves both a node without a name and, as the starting value, a name that is being read.
constexpr std::string_view DEFAULT_OBJECT_NAME = "Object";

// These members are handled by BuildNode itself. ReadNodeMembers asks here so that it does not
// report them as unknown.
bool IsNodeMember(const std::string& name) {
    return name == "name" || name == "components" || name == "children" || name == "template" ||
           name == "overrides";
}

// Joins the placing files and the refused one for an error message: files {a, b} with last a give
// "a -> b -> a".
std::string Chain(const std::vector<std::string>& files, const std::string& last) {
    std::string chain;
    for (const std::string& file : files) {
        chain += file + " -> ";
    }
    return chain + last;
}

}  // namespace

// The chain ends with this builder's own file, so FindPlaced also catches a template that places
// itself directly.
ObjectTreeBuilder::ObjectTreeBuilder(ContentTypes types, std::string file, std::vector<std::string> placing)
    : m_types(types), m_file(std::move(file)), m_chain(std::move(placing)), m_context(types.registry) {
    m_chain.push_back(m_file);
    m_context.SetAssets(types.assets);
}

// The empty parent path makes the object's own name the first segment of its path, which is the
// form references in the file use.
SceneObject* ObjectTreeBuilder::Build(const Json& node, SceneManager& manager, SceneObject* parent,
                                      Scene scene, bool holdActivation) {
    return BuildNode(node, manager, parent, scene, {}, holdActivation);
}

// The order of steps matters: the placed tree first, then the name and node members, then path
// registration, overrides, activation, components and children. Returns null when the nesting
// scope is not entered or the node is not an object; the caller's loop then goes on with the next
// sibling.
SceneObject* ObjectTreeBuilder::BuildNode(const Json& node, SceneManager& manager, SceneObject* parent,
                                          Scene scene, const std::string& parentPath, bool holdActivation) {
    JsonContext::NestingScope nesting(m_context);
    if (!nesting.Entered()) {
        return nullptr;
    }
    if (!node.is_object()) {
        m_context.Error(fmt::format("expected an object node, found {}", DescribeJsonKind(node)));
        return nullptr;
    }

    // Stays empty when the node has no name, so that a placed root keeps the name from its
    // template instead of becoming "Object".
    std::optional<std::string> name;
    if (const Json* value = json_codec::Member(node, "name")) {
        JsonContext::PathScope path(m_context, "name");
        std::string read(DEFAULT_OBJECT_NAME);
        ReadJsonValue(*value, read, m_context);
        name = std::move(read);
    }

    Placed placed;
    if (const Json* reference = json_codec::Member(node, "template")) {
        JsonContext::PathScope path(m_context, "template");
        if (std::shared_ptr<const ObjectTemplate> found = FindPlaced(*reference)) {
            placed = Place(*found, manager, parent, scene, holdActivation);
        }
    } else if (json_codec::Member(node, "overrides")) {
        JsonContext::PathScope path(m_context, "overrides");
        m_context.Error("overrides need a placed template (\"template\": {\"$asset\": \"<key>\"})");
    }

    // A null root means there was no placement or it was refused. A plain object is made then, so
    // the node's members, components and children still have a place to go.
    SceneObject* made = placed.root;
    if (made == nullptr) {
        const std::string& plainName = name ? *name : std::string(DEFAULT_OBJECT_NAME);
        // A parent takes precedence over the scene; the scene counts just for root objects.
        made = parent            ? &manager.CreateObject(plainName, parent)
               : scene.IsValid() ? &manager.CreateObject(plainName, scene)
                                 : &manager.CreateObject(plainName);
    } else if (name) {
        made->SetName(*name);
    }
    SceneObject& object = *made;
    // Inner builders get no sources, so of a placed tree this lists the root alone, under the node
    // that placed it.
    if (m_sources) {
        (*m_sources)[&object] = ObjectSource{m_context.CurrentPath(), &node};
    }
    // For a placement this is the state the template wants, not the object's present one, since a
    // held root is switched off at this point.
    bool active = placed.root ? placed.active : true;
    ReadNodeMembers(node, object, active);

    // Read after any renaming, so paths follow the final name. A template root "Door" with a child
    // "Handle", placed as "Front" under "House", is registered as "House/Front" and
    // "House/Front/Handle".
    const std::string path = parentPath.empty() ? object.Name() : parentPath + "/" + object.Name();
    // With equal paths, such as two siblings of the same name, try_emplace keeps the first object
    // and references go to that one.
    m_byPath.try_emplace(path, &object);
    for (auto& [below, placedObject] : placed.byPath) {
        m_byPath.try_emplace(path + "/" + below, placedObject);
    }
    // Runs before this node's components and children are added, so overrides address what the
    // template built and not the node's own additions. When the placement was refused they are
    // skipped, as that has been reported already.
    if (placed.root) {
        if (const Json* overrides = json_codec::Member(node, "overrides")) {
            JsonContext::PathScope scope(m_context, "overrides");
            ApplyOverrides(*overrides, path, object, active);
        }
    }

    // Must come before components are added, or they would join an active object. The wanted state
    // is remembered and applied by Finish.
    if (holdActivation) {
        object.SetActive(false);
        m_heldRoots.push_back(HeldRoot{&object, active});
    } else if (object.IsActiveSelf() != active) {
        object.SetActive(active);
    }

    if (const Json* components = json_codec::Member(node, "components")) {
        JsonContext::PathScope scope(m_context, "components");
        if (!components->is_array()) {
            m_context.Error(fmt::format("expected an array, found {}", DescribeJsonKind(*components)));
        } else {
            for (size_t i = 0; i < components->size(); ++i) {
                JsonContext::PathScope index(m_context, i);
                BuildComponent((*components)[i], object);
            }
        }
    }
    if (const Json* children = json_codec::Member(node, "children")) {
        JsonContext::PathScope scope(m_context, "children");
        if (!children->is_array()) {
            m_context.Error(fmt::format("expected an array, found {}", DescribeJsonKind(*children)));
        } else {
            for (size_t i = 0; i < children->size(); ++i) {
                JsonContext::PathScope index(m_context, i);
                // Children are not held themselves: the held root above them keeps the tree's
                // hooks back. They are created under this object and extend its path.
                BuildNode((*children)[i], manager, &object, scene, path, false);
            }
        }
    }
    return &object;
}

// Returns the template to place, or null after an error was reported. The node is then built as a
// plain object.
std::shared_ptr<const ObjectTemplate> ObjectTreeBuilder::FindPlaced(const Json& reference) {
    // ReadJsonValue reports through the context, so a changed error count is how a failed read is
    // noticed.
    const size_t errorsBefore = m_context.ErrorCount();
    AssetKey key;
    ReadJsonValue(reference, key, m_context);
    if (m_context.ErrorCount() != errorsBefore) {
        return nullptr;
    }
    if (key.IsEmpty()) {
        m_context.Error("a placement needs the key of the template it places");
        return nullptr;
    }
    if (m_types.templates == nullptr) {
        m_context.Error(
            fmt::format("template '{}' cannot be placed here: no templates are at hand", key.Text()));
        return nullptr;
    }
    std::string error;
    std::shared_ptr<const ObjectTemplate> placed = m_types.templates->Find(key, error);
    if (!placed) {
        m_context.Error(error + "; the placement is left out");
        return nullptr;
    }
    // Cycles are found by file name. If a.json places b.json and b.json places a.json, the chain
    // is {a.json, b.json} and the second a.json is refused, which keeps the recursion finite.
    if (std::find(m_chain.begin(), m_chain.end(), placed->File()) != m_chain.end()) {
        m_context.Error(
            fmt::format("template cycle {}; the placement is left out", Chain(m_chain, placed->File())));
        return nullptr;
    }
    // The chain counts this file too, so the outermost file has size 1. With a limit of 16, the
    // sixteenth nested placement still passes (size 16) and the seventeenth is refused (size 17).
    if (m_chain.size() > MAX_PLACEMENT_DEPTH) {
        m_context.Error(fmt::format("placements nested deeper than {} ({}); the placement is left out",
                                    MAX_PLACEMENT_DEPTH, Chain(m_chain, placed->File())));
        return nullptr;
    }
    return placed;
}

// Builds the placed template in its own scope and returns its root, wanted active state and paths.
// Finish is never called on the inner builder, so this method does its logging and passes its
// created components and held state outward.
ObjectTreeBuilder::Placed ObjectTreeBuilder::Place(const ObjectTemplate& placed, SceneManager& manager,
                                                   SceneObject* parent, Scene scene, bool holdActivation) {
    // Passing m_chain on, with the inner builder adding the placed file, is what makes the cycle
    // and depth checks work across files.
    ObjectTreeBuilder inner(m_types, placed.File(), m_chain);
    Placed result;
    {
        JsonContext::PathScope path(inner.Context(), "root");
        result.root = inner.BuildNode(placed.RootNode(), manager, parent, scene, {}, holdActivation);
    }
    // The placed tree is whole: its own references resolve now, so that overrides land on top.
    inner.ResolveReferences();
    // The inner count already includes placements nested inside it, so the total adds up level by
    // level.
    m_placedErrors += inner.ErrorCount();
    LogContentErrors(inner.m_file, inner.m_context.Errors());
    LogContentErrors(inner.m_file, inner.m_lateErrors);
    // Injection is left to the outermost Finish, so placed components are injected after overrides
    // have been applied and together with the rest of the tree.
    m_created.insert(m_created.end(), inner.m_created.begin(), inner.m_created.end());
    if (result.root == nullptr) {
        return result;
    }
    result.name = result.root->Name();
    result.active = result.root->IsActiveSelf();
    // A held root reads as inactive, so its wanted state is taken from the inner builder's record.
    // Without this, each held placement would come out inactive.
    for (const HeldRoot& held : inner.m_heldRoots) {
        if (held.object == result.root) {
            result.active = held.active;
        }
    }
    // Cuts the root's name off, since the placing node may rename the root: "Door/Handle" becomes
    // "Handle". The root's own path "Door" lacks the slash and is skipped; the root is returned
    // separately.
    const std::string prefix = result.name + "/";
    for (auto& [path, object] : inner.m_byPath) {
        if (path.starts_with(prefix)) {
            result.byPath.emplace(path.substr(prefix.size()), object);
        }
    }
    return result;
}

// Entries are applied in array order, so a later one works on the result of an earlier one. A bad
// entry is reported and the next one still runs.
void ObjectTreeBuilder::ApplyOverrides(const Json& overrides, const std::string& rootPath, SceneObject& root,
                                       bool& rootActive) {
    if (!overrides.is_array()) {
        m_context.Error(fmt::format("expected an array, found {}", DescribeJsonKind(overrides)));
        return;
    }
    for (size_t i = 0; i < overrides.size(); ++i) {
        JsonContext::PathScope index(m_context, i);
        ApplyOverride(overrides[i], rootPath, root, rootActive);
    }
}

// Finds the target object, then the component if one is named, and only then applies members. A
// path or component that is not found therefore leaves the whole entry without effect.
void ObjectTreeBuilder::ApplyOverride(const Json& entry, const std::string& rootPath, SceneObject& root,
                                      bool& rootActive) {
    if (!json_codec::RequireObject(entry, "override", m_context)) {
        return;
    }
    std::string path;
    if (const Json* value = json_codec::Member(entry, "path")) {
        JsonContext::PathScope scope(m_context, "path");
        ReadJsonValue(*value, path, m_context);
    }
    SceneObject* target = &root;
    if (!path.empty()) {
        // Override paths are relative to the placed root: under "House/Front", the path "Handle"
        // looks up "House/Front/Handle". An empty or absent path means the root.
        const auto found = m_byPath.find(rootPath + "/" + path);
        if (found == m_byPath.end()) {
            JsonContext::PathScope scope(m_context, "path");
            m_context.Error(fmt::format("the placed template has no object '{}'", path));
            return;
        }
        target = found->second;
    }

    Component* component = nullptr;
    const ComponentType* type = nullptr;
    if (const Json* typeName = json_codec::Member(entry, "component")) {
        JsonContext::PathScope scope(m_context, "component");
        if (!typeName->is_string()) {
            m_context.Error(
                fmt::format("expected a component's full name, found {}", DescribeJsonKind(*typeName)));
            return;
        }
        const std::string& fullName = typeName->get_ref<const std::string&>();
        type = m_types.components.Find(m_types.registry, fullName);
        component = type ? type->find(*target) : nullptr;
        if (component == nullptr) {
            m_context.Error(type ? fmt::format("object '{}' has no component '{}'", target->Name(), fullName)
                                 : fmt::format("unknown component type '{}'", fullName));
            return;
        }
    }

    // The root's state lives in rootActive until BuildNode applies it; the object itself may be
    // held inactive, so asking it could give the wrong answer.
    bool active = target == &root ? rootActive : target->IsActiveSelf();
    for (const auto& [member, value] : entry.items()) {
        if (member == "path" || member == "component") {
            continue;
        }
        JsonContext::PathScope scope(m_context, member);
        if (member == "enabled" || member == "fields") {
            if (component == nullptr) {
                m_context.Error(fmt::format("'{}' needs the component it overrides (\"component\")", member));
            } else if (member == "enabled") {
                // Starts from the component's present state, where BuildComponent starts from
                // true, so the template's setting is the base.
                bool enabled = component->IsEnabled();
                ReadJsonValue(value, enabled, m_context);
                component->SetEnabled(enabled);
            } else {
                // References read here join this builder's pending list. They resolve against this
                // file's paths, after the template's own references were assigned.
                ReadFields(value, *component, *type);
            }
        } else if (!ReadObjectMember(member, value, *target, active)) {
            m_context.Error(fmt::format("unknown member '{}' of an override", member));
        }
    }
    // The root's state goes back to BuildNode, which decides whether to apply or hold it. Objects
    // below the root are switched at once.
    if (target == &root) {
        rootActive = active;
    } else if (target->IsActiveSelf() != active) {
        target->SetActive(active);
    }
}

void ObjectTreeBuilder::ReadNodeMembers(const Json& node, SceneObject& object, bool& active) {
    for (const auto& [member, value] : node.items()) {
        JsonContext::PathScope path(m_context, member);
        if (!ReadObjectMember(member, value, object, active) && !IsNodeMember(member)) {
            m_context.Error(fmt::format("unknown member '{}' of an object node", member));
        }
    }
}

// Returns false without an error for a member it does not know, because nodes and overrides accept
// different extra members and word their errors differently. Values are read on top of the
// object's present ones, so a placed object starts from what its template set.
bool ObjectTreeBuilder::ReadObjectMember(const std::string& member, const Json& value, SceneObject& object,
                                         bool& active) {
    Transform& transform = object.GetTransform();
    // Only the flag is changed here. Applying it directly would defeat the holding back of a
    // root's activation.
    if (member == "active") {
        ReadJsonValue(value, active, m_context);
    } else if (member == "tag") {
        std::string tag = object.Tag();
        ReadJsonValue(value, tag, m_context);
        object.SetTag(std::move(tag));
    } else if (member == "layer") {
        int layer = object.Layer();
        ReadJsonValue(value, layer, m_context);
        object.SetLayer(layer);
    } else if (member == "position") {
        Vector3 position = transform.LocalPosition();
        ReadJsonValue(value, position, m_context);
        transform.SetLocalPosition(position);
    } else if (member == "rotation") {
        Quaternion rotation = transform.LocalRotation();
        ReadJsonValue(value, rotation, m_context);
        transform.SetLocalRotation(rotation);
    } else if (member == "scale") {
        Vector3 scale = transform.LocalScale();
        ReadJsonValue(value, scale, m_context);
        transform.SetLocalScale(scale);
    } else {
        return false;
    }
    return true;
}

// Without a known component type nothing is added to the object. Once the type is found, the
// component is created first and its members are then read into it, so an error in one field does
// not remove the component.
void ObjectTreeBuilder::BuildComponent(const Json& entry, SceneObject& object) {
    if (!json_codec::RequireObject(entry, "component", m_context)) {
        return;
    }
    const Json* typeName = json_codec::Member(entry, "type");
    if (typeName == nullptr || !typeName->is_string()) {
        JsonContext::PathScope path(m_context, "type");
        m_context.Error("a component needs its type's full name");
        return;
    }
    const std::string& fullName = typeName->get_ref<const std::string&>();
    const ComponentType* type = m_types.components.Find(m_types.registry, fullName);
    if (type == nullptr) {
        JsonContext::PathScope path(m_context, "type");
        // Tells a registered type that is not a component apart from a name the registry does not
        // know.
        m_context.Error(m_types.registry.Find(fullName)
                            ? fmt::format("type '{}' is not a component type", fullName)
                            : fmt::format("unknown component type '{}'", fullName));
        return;
    }

    Component& component = type->add(object);
    // Remembered for Finish, which injects it once references are resolved.
    m_created.push_back(Created{&component, type});
    for (const auto& [member, value] : entry.items()) {
        JsonContext::PathScope path(m_context, member);
        if (member == "enabled") {
            bool enabled = true;
            ReadJsonValue(value, enabled, m_context);
            component.SetEnabled(enabled);
        } else if (member == "fields") {
            ReadFields(value, component, *type);
        } else if (member != "type") {
            m_context.Error(fmt::format("unknown member '{}' of a component", member));
        }
    }
}

// Splits fields in two: plain ones are read into the component right away, while references are
// queued, since their targets may be nodes that are not built yet.
void ObjectTreeBuilder::ReadFields(const Json& fields, Component& component, const ComponentType& type) {
    if (!json_codec::RequireObject(fields, "field list", m_context)) {
        return;
    }
    void* object = type.fieldsOf(component);
    for (const auto& [name, value] : fields.items()) {
        const ReferenceField* reference = type.FindReference(name);
        if (reference == nullptr) {
            type.type->ReadField(object, name, value, m_context);
            continue;
        }
        JsonContext::PathScope path(m_context, name);
        // Null leaves a reference field as it is. This holds for lists too, so in an override null
        // keeps the template's entries while an empty array removes them.
        if (value.is_null()) {
            continue;
        }
        if (!reference->IsList()) {
            ReadReference(value, component, *reference);
            continue;
        }
        if (!value.is_array()) {
            m_context.Error(
                fmt::format("expected a list of object references, found {}", DescribeJsonKind(value)));
            continue;
        }
        // Clearing happens now, but the new entries arrive in ResolveReferences. A placed template
        // has already resolved its own references by this time, so an override's list does not mix
        // with them.
        reference->clear(component);  // the file's list replaces the code's
        for (size_t i = 0; i < value.size(); ++i) {
            JsonContext::PathScope item(m_context, i);
            ReadReference(value[i], component, *reference);
        }
    }
}

// Checks only the shape of the reference. Whether the object and component exist is decided in
// ResolveReferences.
void ObjectTreeBuilder::ReadReference(const Json& value, Component& component, const ReferenceField& field) {
    const Json* target = value.is_object() ? json_codec::Member(value, "$ref") : nullptr;
    const Json* componentName = value.is_object() ? json_codec::Member(value, "component") : nullptr;
    if (target == nullptr || !target->is_string() || (componentName && !componentName->is_string())) {
        m_context.Error(fmt::format("expected an object reference {{\"$ref\": \"<path>\"}}, found {}",
                                    DescribeJsonKind(value)));
        return;
    }
    // The path within the file is stored as text because the scopes that form it are gone when the
    // reference is resolved. The field is kept as a pointer, so the component type must stay alive
    // until then.
    m_references.push_back(PendingReference{&component, &field, target->get<std::string>(),
                                            componentName ? componentName->get<std::string>() : "",
                                            m_context.CurrentPath(), value});
}

// The order is a rule: references, then injection, then activation, so that hooks started by
// activation find both in place. Call it after the last Build, since a reference may point to a
// root built later.
void ObjectTreeBuilder::Finish(DependencyContainer* container) {
    ResolveReferences();
    if (container) {
        for (const Created& created : m_created) {
            created.type->inject(*created.component, *container);
        }
    }
    for (const HeldRoot& root : m_heldRoots) {
        // Activating one root can run hooks that destroy another, so each is checked just before
        // its turn.
        if (root.active && !root.object->IsDestroyed()) {
            root.object->SetActive(true);
        }
    }
    LogContentErrors(m_file, m_context.Errors());
    LogContentErrors(m_file, m_lateErrors);
    // The errors are kept, so ErrorCount still gives the full number afterwards.
    m_references.clear();
    m_created.clear();
    m_heldRoots.clear();
}

// Works through the references in the order they were read, so list items are assigned in file
// order. A failed one is reported and skipped without affecting the others.
void ObjectTreeBuilder::ResolveReferences() {
    for (const PendingReference& reference : m_references) {
        // The target must match a full path from a root name, such as "House/Front/Handle";
        // nothing is looked up relative to the owner.
        const auto found = m_byPath.find(reference.target);
        if (found == m_byPath.end()) {
            LateError(reference.where,
                      fmt::format("dangling reference: no object '{}' here", reference.target));
            continue;
        }
        SceneObject& target = *found->second;
        Component* component = nullptr;
        if (!reference.component.empty()) {
            const ComponentType* type = m_types.components.Find(m_types.registry, reference.component);
            component = type ? type->find(target) : nullptr;
            if (component == nullptr) {
                LateError(reference.where,
                          fmt::format("dangling reference: object '{}' has no component '{}'",
                                      reference.target, reference.component));
                continue;
            }
        }
        // The component is null when the reference names none. The field itself decides whether
        // the target fits, and false is reported as a mismatch.
        if (!reference.field->assign(*reference.owner, target, component, reference.entry)) {
            LateError(reference.where,
                      fmt::format("'{}'{} is not what field '{}' holds", reference.target,
                                  component ? " (" + reference.component + ")" : "", reference.field->name));
        }
    }
}

// Keeps the path noted when the reference was read, because the context no longer points there.
void ObjectTreeBuilder::LateError(const std::string& where, std::string message) {
    m_lateErrors.push_back(JsonError{where, std::move(message)});
}

}  // namespace tidora
