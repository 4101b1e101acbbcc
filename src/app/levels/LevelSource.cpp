/*
 * Maps objects of a built level back to JSON paths in the level file, so that a problem can name
 * the place it is about. PathOf settles for the nearest ancestor with a known source, while
 * FieldPathOf needs the object's own node and looks in it for the entry that sets a field, falling
 * back to the node's path.
 */
#include "app/levels/LevelSource.h"

#include "platform/scene/SceneObject.h"

namespace tidora {

namespace {

// Null for a missing member or one that is not an array, so callers skip it; the pointer leads
// into the node and is good only as long as the node is.
const Json* ArrayMember(const Json& node, const char* name) {
    const auto found = node.find(name);
    return found != node.end() && found->is_array() ? &*found : nullptr;
}

bool HasField(const Json& entry, std::string_view field) {
    const auto fields = entry.find("fields");
    return fields != entry.end() && fields->is_object() && fields->contains(field);
}

bool IsString(const Json& entry, const char* member, std::string_view value) {
    const auto found = entry.find(member);
    return found != entry.end() && found->is_string() && found->get_ref<const std::string&>() == value;
}

}  // namespace

LevelSource::LevelSource(std::string file, std::shared_ptr<const ObjectTemplate> level)
    : m_file(std::move(file)), m_template(std::move(level)) {}

const ObjectSource* LevelSource::SourceOf(const SceneObject& object) const {
    // An object with no source of its own takes that of the closest parent that has one; null
    // means that not even the topmost object is recorded.
    for (const SceneObject* at = &object; at != nullptr; at = at->Parent()) {
        const auto found = m_sources.find(at);
        if (found != m_sources.end()) {
            return &found->second;
        }
    }
    return nullptr;
}

std::string LevelSource::PathOf(const SceneObject& object) const {
    const ObjectSource* source = SourceOf(object);
    return source ? source->path : std::string("$.root");
}

std::string LevelSource::FieldPathOf(const SceneObject& object, std::string_view component,
                                     std::string_view field) const {
    const auto own = m_sources.find(&object);
    if (own == m_sources.end()) {
        return PathOf(object);
    }
    const ObjectSource& source = own->second;
    const Json& node = *source.node;
    // The last authored value is the one that holds.
    std::string found;
    if (const Json* overrides = ArrayMember(node, "overrides")) {
        for (size_t i = 0; i < overrides->size(); ++i) {
            const Json& entry = (*overrides)[i];
            const auto path = entry.is_object() ? entry.find("path") : entry.end();
            // An override with no path counts as aimed at the node's own object; one whose path
            // names a child is passed over.
            const bool onRoot = entry.is_object() && (path == entry.end() || IsString(entry, "path", ""));
            if (onRoot && IsString(entry, "component", component) && HasField(entry, field)) {
                found = source.path + ".overrides[" + std::to_string(i) + "].fields." + std::string(field);
            }
        }
    }
    // Components are read after overrides, so they win: with the field set in overrides[0],
    // overrides[2] and components[1], the result points into components[1].
    if (const Json* components = ArrayMember(node, "components")) {
        for (size_t i = 0; i < components->size(); ++i) {
            const Json& entry = (*components)[i];
            if (entry.is_object() && IsString(entry, "type", component) && HasField(entry, field)) {
                found = source.path + ".components[" + std::to_string(i) + "].fields." + std::string(field);
            }
        }
    }
    return found.empty() ? source.path : found;
}

}  // namespace tidora
