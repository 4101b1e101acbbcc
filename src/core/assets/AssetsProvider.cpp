/*
 * Loads catalogue assets singly or as a labelled preload, and holds on to the loads so their
 * assets stay referenced. PreloadAssets starts the labelled loads and then waits on them;
 * OnPreloadPartDone counts them down, and FinishPreload drops the waits and raises
 * PreloadCompleted. The single loads pass their result through Keep, which files it under its
 * catalogue key.
 */
#include "core/assets/AssetsProvider.h"

#include "platform/container/DependencyContainer.h"
#include "platform/log/Log.h"
#include "platform/time/FrameLoop.h"

namespace tidora {

namespace {

bool IsLoadableByLocation(ContentKind kind) {
    switch (kind) {
        case ContentKind::ObjectTemplate:
        case ContentKind::AudioClip:
        case ContentKind::SpriteAtlas:
        case ContentKind::Sprite:
        case ContentKind::Text:
        case ContentKind::Mesh:
        case ContentKind::Material:
        case ContentKind::AnimatorController:
        case ContentKind::AnimationClips:
            return true;
        // PreloadAssets goes through LoadAsset, so labelled entries of these kinds are skipped and
        // do not count as failures.
        case ContentKind::DataAsset:
        case ContentKind::Scene:
            return false;
    }
    return false;
}

}  // namespace

AssetsProvider::AssetsProvider(DependencyContainer& container)
    : AssetsProvider(container.Resolve<AssetSystem>()) {}

AssetsProvider::AssetsProvider(std::shared_ptr<AssetSystem> assets) : m_assets(std::move(assets)) {
    if (!m_assets) {
        Log::Error("AssetsProvider has no asset system: every load yields nothing");
    }
}

void AssetsProvider::PreloadAssets() {
    if (m_preloading) {
        return;  // the running preload raises PreloadCompleted for this call as well
    }
    m_preloading = true;
    m_preloadFailed = false;
    m_preloadPending = 0;
    std::vector<std::shared_ptr<AssetLoad>> started;
    if (m_assets) {
        for (const CatalogEntry* entry : m_assets->Catalog().FindByLabel(PRELOAD_LABEL)) {
            if (std::shared_ptr<AssetLoad> load = LoadAsset(entry->location)) {
                started.push_back(std::move(load));
            }
        }
    }
    // The full count is set before waiting begins, because loads that have ended may report inside
    // the loop. With three loads, two of them already ended, it drops from 3 to 1 there and the
    // last load finishes the preload. If all three have ended it reaches 0, and m_startingPreload
    // leaves the finish to the check below.
    m_preloadPending = started.size();
    m_startingPreload = true;
    for (const auto& load : started) {
        m_preloadWaits += load->WhenDone([this](const AssetLoad& done) { OnPreloadPartDone(done); });
    }
    m_startingPreload = false;
    if (m_preloadPending == 0) {
        // Nothing to wait for (or all of it loaded already): still end on a later frame, as a
        // query of the catalogue would.
        if (!m_assets) {
            // Without an asset system there is no frame loop to defer to, so PreloadCompleted is
            // raised before PreloadAssets returns; listeners must already be subscribed.
            FinishPreload();
            return;
        }
        m_emptyPreload = m_assets->Loop().NextFrame([this] { FinishPreload(); });
    }
}

void AssetsProvider::OnPreloadPartDone(const AssetLoad& load) {
    if (!load.Succeeded()) {
        const std::string what = load.Entry() ? load.Entry()->location : std::string("an asset");
        Log::ErrorFormat("Preload of {0} failed: {1}", what, load.Error());
        m_preloadFailed = true;
    }
    // The check for zero comes first because the unsigned count would wrap on a decrement.
    if (m_preloadPending > 0 && --m_preloadPending == 0 && !m_startingPreload) {
        FinishPreload();
    }
}

void AssetsProvider::FinishPreload() {
    m_preloadWaits.Dispose();
    m_emptyPreload.Dispose();
    // The state is settled before the event, so a listener can read LastPreloadSucceeded or start
    // another preload.
    m_preloading = false;
    m_lastPreloadSucceeded = !m_preloadFailed;
    PreloadCompleted.Raise();
}

// A load without a catalogue entry is returned but not stored. Asking again for a key overwrites
// its entry, so KeptCount does not grow.
std::shared_ptr<AssetLoad> AssetsProvider::Keep(std::shared_ptr<AssetLoad> load) {
    // One handle per asset: the asset system gives the same load for every request of a key.
    if (load && load->Entry() != nullptr) {
        m_kept[load->Entry()->key] = load;
    }
    return load;
}

std::shared_ptr<AssetLoad> AssetsProvider::LoadAsset(std::string_view location) {
    if (!m_assets) {
        return nullptr;
    }
    const CatalogEntry* entry = m_assets->Catalog().FindByLocation(location);
    if (entry == nullptr || !IsLoadableByLocation(entry->kind)) {
        return nullptr;
    }
    std::shared_ptr<AssetLoad> load = m_assets->LoadByLocation(location);
    return Keep(std::move(load));
}

// Unlike LoadAsset, this does not check the content kind.
std::shared_ptr<AssetLoad> AssetsProvider::LoadByGuid(std::string_view assetGuid) {
    if (!m_assets) {
        return nullptr;
    }
    std::shared_ptr<AssetLoad> load = m_assets->LoadByKey(assetGuid);
    return Keep(std::move(load));
}

std::shared_ptr<AssetLoad> AssetsProvider::LoadByName(std::string_view assetName) {
    if (!m_assets) {
        return nullptr;
    }
    std::shared_ptr<AssetLoad> load = m_assets->LoadByName(assetName);
    return Keep(std::move(load));
}

}  // namespace tidora
