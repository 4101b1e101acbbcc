/*
 * Takes one level's asset through loading, holding and release, with m_state deciding what each
 * request does. Load queues its callback and starts LoadRoutine, which waits out an unload, finds
 * the asset key, then waits for the asset system or the deadline. Success and failure both finish
 * in CallLoadCallbacks, so waiting callers hear of either. m_load holds the asset from the start
 * of a load until ReleaseLoad gives it back.
 */
#include "gamecore/loading/LevelResourceLoader.h"

#include <utility>

#include "gamecore/loading/ILevelAssetTable.h"
#include "platform/container/DependencyContainer.h"
#include "platform/content/AssetSystem.h"
#include "platform/log/Log.h"

namespace tidora {

namespace {
// Fixed steps add up to a little less than the time they stand for.
constexpr double TIME_EPSILON = 1e-6;

// Made outside the routine: a closure built inside a coroutine body is destroyed twice by GCC 12.
WaitUntil UntilDoneOrLate(std::shared_ptr<AssetLoad> load, FrameLoop& loop, float timeoutSeconds) {
    const bool limited = timeoutSeconds > 0;
    // A 10 s limit set at loop time 5 gives a deadline of 15, and a loop time of 14.9999995
    // already counts as reaching it.
    const double deadline = loop.Time() + timeoutSeconds;
    return WaitUntil{[load = std::move(load), &loop, limited, deadline] {
        return load->IsDone() || (limited && loop.Time() + TIME_EPSILON >= deadline);
    }};
}
}  // namespace

LevelResourceLoader::LevelResourceLoader(DependencyContainer& container, std::string id)
    : m_id(std::move(id)),
      m_assets(container.Resolve<AssetSystem>()),
      m_loop(container.Resolve<FrameLoop>()),
      m_levelAssets(container.TryResolve<ILevelAssetTable>()) {
    m_loadCallbacks.reserve(1);
}

LevelResourceLoader::~LevelResourceLoader() {
    ReleaseLoad();
}

void LevelResourceLoader::Load(Callback callback) {
    if (callback) {
        SubscribeLoaded(std::move(callback));
    }
    if (m_state.Value() == State::Loaded || m_state.Value() == State::Loading) {
        return;  // loaded, or the running load calls back
    }
    if (!m_loop) {
        Log::ErrorFormat("Level '{0}' cannot load: no frame loop is bound", m_id);
        CallLoadCallbacks();
        return;
    }
    m_loop->StartRoutine(LoadRoutine(), weak_from_this());
}

Routine LevelResourceLoader::LoadRoutine() {
    while (m_state.Value() == State::Unloading) {
        co_await WaitSeconds{UNLOAD_POLL_SECONDS};
    }
    // The state is read afresh after the wait: two loads asked for during one unload each start a
    // routine, and the later one finds the first already loading.
    if (m_state.Value() == State::Loading) {
        co_return;  // joined: that load calls back
    }
    if (m_state.Value() == State::Loaded) {
        CallLoadCallbacks();  // loaded by another request while this one waited
        co_return;
    }

    SetState(State::Loading);
    // A failed load keeps the key, so a retry skips the table; Unload clears it.
    if (m_targetLoadingAsset.IsEmpty() && m_levelAssets) {
        m_targetLoadingAsset = m_levelAssets->GetLevelAsset(m_id);
    }
    if (m_targetLoadingAsset.IsEmpty() || !m_assets) {
        Log::ErrorFormat("Level '{0}' cannot load: {1}", m_id,
                         !m_assets        ? "no asset system is bound"
                         : !m_levelAssets ? "no level asset table is bound"
                                          : "the level asset table has no such level");
        SetState(State::None);
        CallLoadCallbacks();
        co_return;
    }

    const std::shared_ptr<AssetLoad> load = m_assets->LoadByKey(m_targetLoadingAsset);
    // Stored before the wait, so that the destructor can release a load that has not ended.
    m_load = load;
    co_await UntilDoneOrLate(load, *m_loop, m_loadTimeoutSeconds);

    if (load->Succeeded() && m_state.Value() == State::Loading) {
        SetState(State::Loaded);
    } else if (m_state.Value() == State::Loading) {
        if (!load->IsDone()) {
            Log::ErrorFormat("Level '{0}' did not load within {1} s; it is given up", m_id,
                             m_loadTimeoutSeconds);
        } else {
            Log::ErrorFormat("Level '{0}' failed to load: {1}", m_id, load->Error());
        }
        // Released before None is announced: a listener may start a new load at once, and
        // releasing later could drop that one.
        ReleaseLoad();
        SetState(State::None);
    }
    CallLoadCallbacks();
}

void LevelResourceLoader::Unload(Callback callback) {
    if (m_state.Value() == State::Loading) {
        // Queued behind the callbacks already waiting, so those callers can use the asset before
        // it is released.
        SubscribeLoaded(
            [callback = std::move(callback)](LevelResourceLoader& loader) { loader.Unload(callback); });
        return;
    }
    const auto keepAlive = shared_from_this();  // a state listener may drop its last holder
    SetState(State::Unloading);
    ReleaseLoad();
    m_targetLoadingAsset = AssetKey();
    SetState(State::None);
    if (callback) {
        callback(*this);
    }
}

void LevelResourceLoader::SubscribeLoaded(Callback callback) {
    m_loadCallbacks.push_back(std::move(callback));
    if (m_state.Value() == State::Loaded) {
        CallLoadCallbacks();
    }
}

void LevelResourceLoader::SetState(State state) {
    // The state changes first, so a listener of m_isLoaded already reads the matching state.
    m_state.SetValue(state);
    m_isLoaded.SetValue(state == State::Loaded);
}

void LevelResourceLoader::CallLoadCallbacks() {
    // A callback may unload this level and drop the loader's last holder, or ask again.
    const auto keepAlive = shared_from_this();
    // The queue is swapped out before the calls, because a callback that subscribes again would
    // otherwise grow the vector being walked.
    std::vector<Callback> callbacks = std::exchange(m_loadCallbacks, {});
    m_loadCallbacks.reserve(1);
    for (Callback& callback : callbacks) {
        if (callback) {
            callback(*this);
        }
    }
}

void LevelResourceLoader::ReleaseLoad() {
    // m_load is emptied first, so a repeated call finds nothing to release.
    const std::shared_ptr<AssetLoad> load = std::exchange(m_load, nullptr);
    if (load && m_assets && !load->IsReleased()) {
        m_assets->Release(load);
    }
}

}  // namespace tidora
