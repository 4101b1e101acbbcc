#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "platform/log/Log.h"

namespace tidora {

// Assets built into the program and found by name (the loader's configurations, for example).
// Each application fills its own at start-up and binds it in its container; readers ask for a
// name and the type they expect.
class BuiltInResources {
public:
    template <typename T>
    void Add(std::string name, std::shared_ptr<T> resource) {
        m_table[std::move(name)] = Entry{std::type_index(typeid(T)), std::move(resource)};
    }

    // Null, with an error line, when there is no resource of that name and type.
    template <typename T>
    std::shared_ptr<T> Load(std::string_view name) const {
        std::shared_ptr<T> resource = TryLoad<T>(name);
        if (!resource) {
            Log::ErrorFormat("Built-in resource '{0}' not found", std::string(name));
        }
        return resource;
    }
    // For optional resources: null without a log line.
    template <typename T>
    std::shared_ptr<T> TryLoad(std::string_view name) const {
        const auto it = m_table.find(std::string(name));
        if (it == m_table.end() || it->second.type != std::type_index(typeid(T))) {
            return nullptr;
        }
        return std::static_pointer_cast<T>(it->second.resource);
    }

    void Remove(std::string_view name) { m_table.erase(std::string(name)); }
    void Clear() { m_table.clear(); }

private:
    struct Entry {
        std::type_index type = std::type_index(typeid(void));
        std::shared_ptr<void> resource;
    };
    std::unordered_map<std::string, Entry> m_table;
};

}  // namespace tidora
