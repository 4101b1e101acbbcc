/*
 * Collects an asset's remote fields into a map, which orders them by key instead of by
 * declaration.
 */
#include "services/remoteconfig/RemoteConfigExtensions.h"

namespace tidora {

std::map<std::string, std::string> RemoteConfigExtensions::GetRemappedData(RemoteConfig& asset,
                                                                           const TypeRegistry& registry) {
    std::map<std::string, std::string> data;
    const RemoteFieldList fields = asset.RemoteFields();
    for (const auto& binding : fields.Bindings()) {
        // emplace doesn't overwrite, so a repeated key keeps its first field, the same one
        // RemoteFieldList::Find picks.
        data.emplace(binding->Marker().Name(), binding->CurrentJson(registry));
    }
    return data;
}

}  // namespace tidora
