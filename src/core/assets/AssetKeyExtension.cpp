/*
 * Answers requests for a key's template at once when it is available, and otherwise parks the
 * callback in a shared table until the load ends. Entries are keyed by the load's address, so
 * requests given the same load share one. OnLoadCompleted takes the entry out and then calls its
 * callbacks.
 */
#include "core/assets/AssetKeyExtension.h"

namespace tidora {

std::unordered_map<uintptr_t, AssetKeyExtension::Waiting>& AssetKeyExtension::Entries() {
    static std::unordered_map<uintptr_t, Waiting> s_eventLoadedDictionary;
    return s_eventLoadedDictionary;
}

std::shared_ptr<const ObjectTemplate> AssetKeyExtension::TemplateOf(const AssetLoad& load) {
    const LoadedAsset* result = load.Result();
    return result ? result->objectTemplate : nullptr;
}

void AssetKeyExtension::LoadAssetKeyAsync(const ComponentReferenceBase& key, AssetSystem& assets,
                                          LoadedCallback eventLoaded) {
    if (!key.RuntimeKeyIsValid()) {
        return;
    }
    if (std::shared_ptr<const ObjectTemplate> asset = key.Asset()) {
        if (eventLoaded) {
            eventLoaded(std::move(asset));
        }
        return;
    }
    TryLoadAsset(key, assets, std::move(eventLoaded));
}

void AssetKeyExtension::TryLoadAsset(const ComponentReferenceBase& key, AssetSystem& assets,
                                     LoadedCallback eventLoaded) {
    std::shared_ptr<AssetLoad> load = assets.LoadByKey(key.Key());
    if (load->IsDone()) {
        // Loaded before (a preload, another copy of the key): nobody is waiting on this load, and an
        // entry made for it would be ended by its own subscription before it was complete.
        if (eventLoaded) {
            eventLoaded(TemplateOf(*load));
        }
        return;
    }
    Waiting& waiting = Entries()[IdOf(*load)];
    // Holding the load keeps its address from being reused for another one while the entry exists.
    waiting.load = load;
    waiting.callbacks.push_back(std::move(eventLoaded));
    waiting.subscriptions.push_back(load->WhenDone([](const AssetLoad& done) { OnLoadCompleted(done); }));
}

void AssetKeyExtension::OnLoadCompleted(const AssetLoad& load) {
    auto& entries = Entries();
    const auto found = entries.find(IdOf(load));
    // Each request subscribes, but the first notification removes the entry; a later one finds
    // nothing and must do nothing.
    if (found == entries.end()) {
        return;
    }
    // Moved out and erased before any callback runs, so a callback may start new requests without
    // disturbing this list.
    Waiting waiting = std::move(found->second);
    entries.erase(found);
    for (Disposable& subscription : waiting.subscriptions) {
        subscription.Dispose();
    }
    const std::shared_ptr<const ObjectTemplate> asset = TemplateOf(load);
    for (const LoadedCallback& callback : waiting.callbacks) {
        if (callback) {
            callback(asset);
        }
    }
}

}  // namespace tidora
