#pragma once

#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/content/AssetSystem.h"
#include "platform/reactive/Disposable.h"
#include "platform/reactive/Event.h"

namespace tidora {

class DependencyContainer;

// The application's way into the asset system: preloads everything labelled "Preload" at start-up
// and loads single assets by key, name or location. It keeps no cache of its own and releases
// nothing: loaded assets stay for the run, and later loads of a key come from the asset system.
class AssetsProvider {
public:
    static constexpr std::string_view PRELOAD_LABEL = "Preload";

    // Takes the AssetSystem bound in the container.
    explicit AssetsProvider(DependencyContainer& container);
    explicit AssetsProvider(std::shared_ptr<AssetSystem> assets);

    // Starts the preload and returns at once; `PreloadCompleted` is raised on a later frame, once
    // every load has ended. A failed load is logged, the preload still ends, and
    // `LastPreloadSucceeded` is false.
    void PreloadAssets();
    Event<> PreloadCompleted;
    bool IsPreloading() const { return m_preloading; }
    bool LastPreloadSucceeded() const { return m_lastPreloadSucceeded; }

    // Loads the content at a catalogue location when it is an object template, audio clip, sprite
    // atlas, sprite or text; null for any other kind or an unknown location.
    std::shared_ptr<AssetLoad> LoadAsset(std::string_view location);
    std::shared_ptr<AssetLoad> LoadByGuid(std::string_view assetGuid);
    std::shared_ptr<AssetLoad> LoadByName(std::string_view assetName);

    AssetSystem& Assets() const { return *m_assets; }
    // Assets whose loads are held for the run: one per asset, however often it was asked for.
    size_t KeptCount() const { return m_kept.size(); }

private:
    void OnPreloadPartDone(const AssetLoad& load);
    void FinishPreload();
    std::shared_ptr<AssetLoad> Keep(std::shared_ptr<AssetLoad> load);

    std::shared_ptr<AssetSystem> m_assets;
    std::unordered_map<AssetKey, std::shared_ptr<AssetLoad>> m_kept;  // held for the run
    DisposableGroup m_preloadWaits;
    Disposable m_emptyPreload;
    size_t m_preloadPending = 0;
    bool m_preloading = false;
    bool m_startingPreload = false;  // inside PreloadAssets: loads that ended already end next frame
    bool m_preloadFailed = false;
    bool m_lastPreloadSucceeded = false;
};

}  // namespace tidora
