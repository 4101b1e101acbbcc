#include "platform/content/ObjectTreeBuilder.h"

#include <fmt/format.h>

#include "platform/container/DependencyContainer.h"
#include "platform/content/ContentFile.h"
#include "platform/scene/SceneManager.h"
#include "platform/types/JsonCodec.h"

namespace tidora {

namespace {

constexpr std::string_view DEFAULT_OBJECT_NAME = "Object";

bool IsNodeMember(const std::string& name) {
    return name == "name" || name == "active" || name == "tag" || name == "layer" || name == "position" ||
           name == "rotation" || name == "scale" || name == "components" || name == "children";
}

}  // namespace

ObjectTreeBuilder::ObjectTreeBuilder(ContentTypes types, std::string file)
    : m_types(types), m_file(std::move(file)), m_context(types.registry) {}

SceneObject* ObjectTreeBuilder::Build(const Json& node, SceneManager& manager, SceneObject* parent,
                                      Scene scene, bool holdActivation) {
    return BuildNode(node, manager, parent, scene, {}, holdActivation);
}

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

    std::string name(DEFAULT_OBJECT_NAME);
    if (const Json* value = json_codec::Member(node, "name")) {
        JsonContext::PathScope path(m_context, "name");
        ReadJsonValue(*value, name, m_context);
    }
    SceneObject& object = parent            ? manager.CreateObject(name, parent)
                          : scene.IsValid() ? manager.CreateObject(name, scene)
                                            : manager.CreateObject(name);
    bool active = true;
    ReadNodeMembers(node, object, active);
    if (holdActivation) {
        object.SetActive(false);
        m_heldRoots.push_back(HeldRoot{&object, active});
    } else if (!active) {
        object.SetActive(false);
    }

    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    m_byPath.try_emplace(path, &object);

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
                BuildNode((*children)[i], manager, &object, scene, path, false);
            }
        }
    }
    return &object;
}

void ObjectTreeBuilder::ReadNodeMembers(const Json& node, SceneObject& object, bool& active) {
    Transform& transform = object.GetTransform();
    for (const auto& [member, value] : node.items()) {
        JsonContext::PathScope path(m_context, member);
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
        } else if (!IsNodeMember(member)) {
            m_context.Error(fmt::format("unknown member '{}' of an object node", member));
        }
    }
}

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
        m_context.Error(m_types.registry.Find(fullName)
                            ? fmt::format("type '{}' is not a component type", fullName)
                            : fmt::format("unknown component type '{}'", fullName));
        return;
    }

    Component& component = type->add(object);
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
        if (value.is_null()) {
            continue;
        }
        const Json* target = value.is_object() ? json_codec::Member(value, "$ref") : nullptr;
        const Json* componentName = value.is_object() ? json_codec::Member(value, "component") : nullptr;
        if (target == nullptr || !target->is_string() || (componentName && !componentName->is_string())) {
            m_context.Error(fmt::format("expected an object reference {{\"$ref\": \"<path>\"}}, found {}",
                                        DescribeJsonKind(value)));
            continue;
        }
        m_references.push_back(PendingReference{&component, reference, target->get<std::string>(),
                                                componentName ? componentName->get<std::string>() : "",
                                                m_context.CurrentPath()});
    }
}

void ObjectTreeBuilder::Finish(DependencyContainer* container) {
    ResolveReferences();
    if (container) {
        for (const Created& created : m_created) {
            created.type->inject(*created.component, *container);
        }
    }
    for (const HeldRoot& root : m_heldRoots) {
        if (root.active && !root.object->IsDestroyed()) {
            root.object->SetActive(true);
        }
    }
    LogContentErrors(m_file, m_context.Errors());
    LogContentErrors(m_file, m_lateErrors);
    m_references.clear();
    m_created.clear();
    m_heldRoots.clear();
}

void ObjectTreeBuilder::ResolveReferences() {
    for (const PendingReference& reference : m_references) {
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
        if (!reference.field->assign(*reference.owner, target, component)) {
            LateError(reference.where,
                      fmt::format("'{}'{} is not what field '{}' holds", reference.target,
                                  component ? " (" + reference.component + ")" : "", reference.field->name));
        }
    }
}

void ObjectTreeBuilder::LateError(const std::string& where, std::string message) {
    m_lateErrors.push_back(JsonError{where, std::move(message)});
}

}  // namespace tidora
