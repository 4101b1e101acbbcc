#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "platform/log/Log.h"

namespace tidora {

// Assets built into the program and found by name (the loader's configurations, for example).
// The application fills it at start-up; readers ask for a name and the type they expect.
class BuiltInResources {
public:
    template <typename T>
    static void Add(std::string name, std::shared_ptr<T> resource) {
        Table()[std::move(name)] = Entry{std::type_index(typeid(T)), std::move(resource)};
    }

    // Null, with an error line, when there is no resource of that name and type.
    template <typename T>
    static std::shared_ptr<T> Load(std::string_view name) {
        std::shared_ptr<T> resource = TryLoad<T>(name);
        if (!resource) {
            Log::ErrorFormat("Built-in resource '{0}' not found", std::string(name));
        }
        return resource;
    }
    // For optional resources: null without a log line.
    template <typename T>
    static std::shared_ptr<T> TryLoad(std::string_view name) {
        auto& table = Table();
        const auto it = table.find(std::string(name));
        if (it == table.end() || it->second.type != std::type_index(typeid(T))) {
            return nullptr;
        }
        return std::static_pointer_cast<T>(it->second.resource);
    }

    static void Remove(std::string_view name) { Table().erase(std::string(name)); }
    static void Clear() { Table().clear(); }

private:
    struct Entry {
        std::type_index type = std::type_index(typeid(void));
        std::shared_ptr<void> resource;
    };
    static std::unordered_map<std::string, Entry>& Table() {
        static std::unordered_map<std::string, Entry> s_table;
        return s_table;
    }
};

}  // namespace tidora
