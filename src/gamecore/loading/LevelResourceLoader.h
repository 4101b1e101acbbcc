#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/AssetKey.h"
#include "platform/content/AssetLoad.h"
#include "platform/reactive/Observable.h"
#include "platform/time/FrameLoop.h"

namespace tidora {

class AssetSystem;
class DependencyContainer;
class ILevelAssetTable;

// Loads, holds and releases the asset of one level id. A load asked for while one runs joins it;
// every caller's callback is called once, in the order they asked, when the load has ended. A
// load that fails, or that has not ended after the load timeout, is logged and ends the same way
// without an asset (`IsLoaded()` false), so that no caller waits for ever. An unload asked for
// while a load runs waits for it. Main thread only; create it as a shared object (the factory
// and the container do).
class LevelResourceLoader : public std::enable_shared_from_this<LevelResourceLoader> {
public:
    enum class State { None = 0, Loading = 1, Loaded = 2, Unloading = 3 };
    using Callback = std::function<void(LevelResourceLoader&)>;

    // A load asked for during an unload looks again after this long.
    static constexpr float UNLOAD_POLL_SECONDS = 0.1f;
    static constexpr float DEFAULT_LOAD_TIMEOUT_SECONDS = 10.0f;

    // Takes the asset system, the frame loop and the level asset table from the container.
    LevelResourceLoader(DependencyContainer& container, std::string id);
    ~LevelResourceLoader();
    LevelResourceLoader(const LevelResourceLoader&) = delete;
    LevelResourceLoader& operator=(const LevelResourceLoader&) = delete;

    const std::string& Id() const { return m_id; }
    // The level's asset while it is loaded; null otherwise.
    const LoadedAsset* Asset() const { return m_state.Value() == State::Loaded ? m_load->Result() : nullptr; }
    // The load that holds the asset (for instantiating it); null while nothing is loaded.
    std::shared_ptr<AssetLoad> AssetHandle() const {
        return m_state.Value() == State::Loaded ? m_load : nullptr;
    }
    // The key looked up for the id, kept from the first load until the unload.
    const AssetKey& TargetAsset() const { return m_targetLoadingAsset; }

    // Observed from outside; only the loader changes them.
    ObservableValue<State>& CurState() { return m_state; }
    const ObservableValue<State>& CurState() const { return m_state; }
    ObservableValue<bool>& IsLoaded() { return m_isLoaded; }
    const ObservableValue<bool>& IsLoaded() const { return m_isLoaded; }

    // Non-positive values mean no limit.
    void SetLoadTimeout(float seconds) { m_loadTimeoutSeconds = seconds; }
    float LoadTimeout() const { return m_loadTimeoutSeconds; }

    // Starts (or joins) the load; `callback` (may be empty) gets this loader when it has ended.
    void Load(Callback callback = {});
    // Releases the asset; `callback` (may be empty) gets this loader when that is done. Waits for
    // a running load first.
    void Unload(Callback callback = {});
    // Waits for the load: at once when the asset is loaded already (with every other waiting
    // callback, in order), otherwise when the running or next load ends.
    void SubscribeLoaded(Callback callback);

private:
    Routine LoadRoutine();
    void SetState(State state);
    void CallLoadCallbacks();
    void ReleaseLoad();

    std::string m_id;
    std::shared_ptr<AssetSystem> m_assets;
    std::shared_ptr<FrameLoop> m_loop;
    std::shared_ptr<ILevelAssetTable> m_levelAssets;
    float m_loadTimeoutSeconds = DEFAULT_LOAD_TIMEOUT_SECONDS;

    ObservableValue<State> m_state{State::None};
    ObservableValue<bool> m_isLoaded{false};
    std::shared_ptr<AssetLoad> m_load;
    AssetKey m_targetLoadingAsset;
    std::vector<Callback> m_loadCallbacks;
};

}  // namespace tidora
