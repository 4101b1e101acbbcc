/*
 * Names a data model after the registry's entry for its run-time class, with the full name as
 * storage key.
 */
#include "data/IPersistenceExtensions.h"

#include "core/commands/TypeName.h"
#include "platform/log/Log.h"

namespace tidora::IPersistenceExtensions {

std::string GetDefaultSaveKey(const IPersistence& persistence, const TypeRegistry& registry) {
    if (const TypeInfo* type = registry.RuntimeTypeOf(persistence)) {
        return type->FullName();
    }
    // The empty key is the failure signal: the save and load commands complete with false on it,
    // before using the storage.
    Log::ErrorFormat("The data model {0} is not registered as a type, so it has no storage key",
                     ReadableTypeName(typeid(persistence)));
    return {};
}

std::string GetModelClassName(const IPersistence& persistence, const TypeRegistry* registry) {
    if (registry != nullptr) {
        if (const TypeInfo* type = registry->RuntimeTypeOf(persistence)) {
            return std::string(type->ShortName());
        }
    }
    return ReadableTypeName(typeid(persistence));
}

}  // namespace tidora::IPersistenceExtensions
