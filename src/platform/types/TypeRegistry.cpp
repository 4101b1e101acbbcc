/*
 * Owns the registered types and finds them by full name or by C++ type, answering null for unknown
 * ones.
 */
#include "platform/types/TypeRegistry.h"

#include "platform/log/Log.h"

namespace tidora {

TypeInfo& TypeRegistry::Add(std::type_index cppType, std::string fullName, std::string assembly) {
    // Both lookups come before the TypeInfo is built, since building it moves `fullName` away.
    const bool duplicateName = m_byName.find(fullName) != m_byName.end();
    const bool duplicateClass = m_byCppType.find(cppType) != m_byCppType.end();
    auto type = std::make_unique<TypeInfo>(*this, cppType, std::move(fullName), std::move(assembly));
    TypeInfo& added = *type;
    if (duplicateName || duplicateClass) {
        Log::ErrorFormat("Type {0} is registered twice; the second registration is ignored",
                         added.FullName());
        // The caller still gets a reference to configure, so the rejected type is kept alive here.
        // It enters neither map, and Find keeps returning the first registration.
        m_rejected.push_back(std::move(type));
        return added;
    }
    m_byName.emplace(added.FullName(), &added);
    m_byCppType.emplace(cppType, &added);
    m_types.push_back(std::move(type));
    return added;
}

const TypeInfo* TypeRegistry::Find(std::string_view fullName) const {
    const auto found = m_byName.find(fullName);
    return found == m_byName.end() ? nullptr : found->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index cppType) const {
    const auto found = m_byCppType.find(cppType);
    return found == m_byCppType.end() ? nullptr : found->second;
}

}  // namespace tidora
