#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/types/JsonContext.h"
#include "platform/types/TypeRegistry.h"

namespace tidora {

// A configuration read from a content file: one registered record, named by its "$type"
// ("Full.Name" or "Full.Name, Assembly"), with its fields as members:
//
//   {"$type": "Tidora.Game.GameConfig", "m_coinsPerLevel": 50, "m_levels": [ ... ]}
//
// Each field is read on its own, so a field that cannot be read keeps its default and the rest
// are still taken; every problem is logged with the file and the path.
class DataAsset {
public:
    DataAsset() = default;

    // An empty asset (logged) when the text is not JSON or names no creatable registered type.
    static DataAsset Parse(std::string_view text, std::string_view file, const TypeRegistry& registry);
    static DataAsset Read(const Json& document, std::string_view file, const TypeRegistry& registry);

    bool IsEmpty() const { return m_object == nullptr; }
    const TypeInfo* Type() const { return m_type; }

    // The record as a T (its class or a registered base of it); null when it is none.
    template <typename T>
    std::shared_ptr<T> As() const {
        const TypeInfo* wanted = m_registry ? m_registry->Find<T>() : nullptr;
        void* address = wanted && m_type ? m_type->UpcastTo(*wanted, m_object.get()) : nullptr;
        return address ? std::shared_ptr<T>(m_object, static_cast<T*>(address)) : nullptr;
    }

private:
    const TypeRegistry* m_registry = nullptr;
    const TypeInfo* m_type = nullptr;
    std::shared_ptr<void> m_object;
};

}  // namespace tidora
