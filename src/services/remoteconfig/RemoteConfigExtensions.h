#pragma once

#include <map>
#include <string>
#include <string_view>

#include "services/remoteconfig/RemoteConfig.h"

namespace tidora {

// The remote fields of an asset as text, and one remote value set by key; what
// RemoteConfig::GetConfigJson and SetJsonToConfig are made of.
class RemoteConfigExtensions {
public:
    // Remote key -> the field's current value as JSON text.
    static std::map<std::string, std::string> GetRemappedData(RemoteConfig& asset,
                                                              const TypeRegistry& registry);
    static bool SetJson(RemoteConfig& asset, std::string_view fieldName, std::string_view value,
                        const TypeRegistry& registry) {
        return asset.SetJsonToConfig(fieldName, value, registry);
    }
};

}  // namespace tidora
