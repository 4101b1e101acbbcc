/*
 * Keeps the table of component types that content may name, one entry per registered type. Insert
 * makes the entry that the builder from Add then fills through a reference, and the Find overloads
 * look it up by type, or by full name through the registry.
 */
#include "platform/content/ComponentTypes.h"

#include "platform/log/Log.h"

namespace tidora {

const ReferenceField* ComponentType::FindReference(std::string_view fieldName) const {
    for (const ReferenceField& field : references) {
        if (field.name == fieldName) {
            return &field;
        }
    }
    return nullptr;
}

ComponentType& ComponentTypes::Insert(const TypeInfo* type, std::string_view cppName) {
    if (type == nullptr) {
        Log::ErrorFormat("Component class {0} is not registered in the type registry", std::string(cppName));
    } else if (m_types.contains(type)) {
        Log::ErrorFormat("Component type {0} is added twice; the second is ignored", type->FullName());
        type = nullptr;
    }
    if (type == nullptr) {
        // The caller still gets an entry to write to, but Find never returns it. The next rejected
        // type replaces it, which ends references to this one.
        m_rejected = std::make_unique<ComponentType>();
        return *m_rejected;
    }
    auto& entry = m_types[type];
    entry = std::make_unique<ComponentType>();
    entry->type = type;
    return *entry;
}

const ComponentType* ComponentTypes::Find(const TypeInfo& type) const {
    const auto it = m_types.find(&type);
    return it == m_types.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentTypes::Find(const TypeRegistry& registry, std::string_view fullName) const {
    const TypeInfo* type = registry.Find(fullName);
    return type ? Find(*type) : nullptr;
}

}  // namespace tidora
