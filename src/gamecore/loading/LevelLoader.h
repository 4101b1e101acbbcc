#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "gamecore/loading/LevelInfo.h"
#include "gamecore/loading/LevelResourceLoader.h"
#include "platform/container/Factory.h"
#include "platform/reactive/Observable.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace tidora {

class AssetSystem;
class DependencyContainer;

// Shows one level at a time. It keeps one resource loader per level id, so that the next level
// can be loaded (preloaded) while the current one is shown; loaded assets stay until the level
// is replaced by another one in `Show` or unloaded explicitly. A level asset that is an object
// template is created anew under the level root each time it is shown; any other asset is handed
// as configuration to the level object that lives in the scene.
//
// A level that cannot be loaded (unknown id, failed or timed-out load) is logged, and `Show`
// calls back with no level, so that the game goes on.
class LevelLoader : public Component {
public:
    using ResourceFactory = Factory<LevelResourceLoader, std::string>;
    using ResourceCallback = std::function<void(LevelResourceLoader*)>;
    using LevelCallback = std::function<void(LevelInfo*)>;

    void Inject(DependencyContainer& container);

    // Starts or joins the load of the level's asset; shows nothing. `callback` gets the resource
    // loader when the load has ended (check its `IsLoaded()`).
    void Load(const std::string& levelId, ResourceCallback callback = {});
    // Loads if needed, then shows the level. Without `reshow` a level that is shown already is
    // left as it is. `callback` gets the shown level, or null when it could not be shown.
    void Show(const std::string& levelId, LevelCallback callback = {}, bool reshow = false);
    // Hides the shown level; false (and nothing changes) when none is shown. The id stays
    // current, so that showing it again unloads nothing.
    bool TryHideCurrentLevel();
    // Releases the level's resources (hiding it first when it is the current one); `callback`
    // gets the resource loader, or null when that id has none.
    void TryUnload(const std::string& levelId, ResourceCallback callback = {});

    bool IsLevel(const std::string& levelId) const { return m_currentLevelId == levelId; }
    // The id's loader; created when missing unless `autoCreate` is false (then null).
    std::shared_ptr<LevelResourceLoader> GetLevelResourceLoader(const std::string& levelId,
                                                                bool autoCreate = true);
    // The loader of the current id; null when there is none.
    std::shared_ptr<LevelResourceLoader> GetActiveLevelResourceLoader();

    LevelInfo* CurrentLevel() const { return m_currentLevelReactive.Value().Get(); }
    ObservableValue<ObjectRef<LevelInfo>>& CurrentLevelReactive() { return m_currentLevelReactive; }
    const ObservableValue<ObjectRef<LevelInfo>>& CurrentLevelReactive() const {
        return m_currentLevelReactive;
    }
    // The id of the level shown or last shown; empty when none.
    const std::string& CurrentLevelId() const { return m_currentLevelId; }
    bool IsLevelShowed() const { return m_isLevelShowed; }
    const std::unordered_map<std::string, std::shared_ptr<LevelResourceLoader>>& Loaders() const {
        return m_loaders;
    }

    // Set in content.
    ObjectRef<SceneObject> m_levelRoot;  // parent of created levels; active while one is shown
    ObjectRef<LevelInfo> m_levelObject;  // the scene's level, for assets that are no template
    float m_loadTimeoutSeconds = LevelResourceLoader::DEFAULT_LOAD_TIMEOUT_SECONDS;

protected:
    // Creates a copy of the loaded template under the level root and answers its level object
    // (null, logged, when the template has none).
    virtual LevelInfo* CreateLevel(const AssetLoad& levelTemplate);
    void OnDestroyed() override;

private:
    void OnShowLoaded(const std::string& levelId, LevelResourceLoader& loader, const LevelCallback& callback,
                      bool reshow);
    void ShowLoaded(const std::string& levelId, LevelResourceLoader& loader, const LevelCallback& callback);
    void UnloadResources(std::shared_ptr<LevelResourceLoader> loader, ResourceCallback callback);
    void SetRootActive(bool active);

    DependencyContainer* m_container = nullptr;
    std::shared_ptr<AssetSystem> m_assets;
    std::shared_ptr<ResourceFactory> m_resourceFactory;
    ObjectRef<LevelInfo> m_instantiatedLevel;
    ObservableValue<ObjectRef<LevelInfo>> m_currentLevelReactive{ObjectRef<LevelInfo>()};
    std::string m_currentLevelId;
    bool m_isLevelShowed = false;
    std::unordered_map<std::string, std::shared_ptr<LevelResourceLoader>> m_loaders;
};

}  // namespace tidora
