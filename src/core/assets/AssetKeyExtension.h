#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/assets/ComponentReference.h"

namespace tidora {

// Loads a key's object template once for everyone who asks while it is loading: concurrent
// requests get the same load from the asset system and wait on one entry; when it ends, every
// waiting callback is called, in the order of the requests. A failed load calls them with null
// (logged by the asset system), so that no caller waits for ever. Main thread only.
class AssetKeyExtension {
public:
    using LoadedCallback = std::function<void(std::shared_ptr<const ObjectTemplate>)>;

    // Nothing happens for an invalid key (the callback is never called). When the key's own load
    // has its template already, calls back at once.
    static void LoadAssetKeyAsync(const ComponentReferenceBase& key, AssetSystem& assets,
                                  LoadedCallback eventLoaded);

    // Loads waited on right now (for tests and tools).
    static size_t PendingLoadCount() { return Entries().size(); }

private:
    struct Waiting {
        std::shared_ptr<AssetLoad> load;
        std::vector<LoadedCallback> callbacks;
        std::vector<Disposable> subscriptions;
    };

    static void TryLoadAsset(const ComponentReferenceBase& key, AssetSystem& assets,
                             LoadedCallback eventLoaded);
    static void OnLoadCompleted(const AssetLoad& load);
    static std::shared_ptr<const ObjectTemplate> TemplateOf(const AssetLoad& load);
    static uintptr_t IdOf(const AssetLoad& load) { return reinterpret_cast<uintptr_t>(&load); }
    static std::unordered_map<uintptr_t, Waiting>& Entries();
};

}  // namespace tidora
