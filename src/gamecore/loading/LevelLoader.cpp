/*
 * Sends each request through the resource loader of its level id, created on first use, and shows
 * one level at a time. `Show` waits for the load, `OnShowLoaded` decides whether the current level
 * stays, is shown again or is replaced, and `ShowLoaded` hides the old level and brings up the new
 * one. The current id and the shown flag change separately: hiding keeps the id, unloading the
 * current level clears it. `Inject` must run first, as resource loaders and level copies are
 * created with what it stores.
 */
#include "gamecore/loading/LevelLoader.h"

#include <utility>

#include "platform/container/DependencyContainer.h"
#include "platform/content/AssetSystem.h"
#include "platform/log/Log.h"

namespace tidora {

void LevelLoader::Inject(DependencyContainer& container) {
    m_container = &container;
    m_assets = container.Resolve<AssetSystem>();
    // Optional: without a factory, `GetLevelResourceLoader` instantiates resource loaders through
    // the container.
    m_resourceFactory = container.TryResolve<ResourceFactory>();
}

void LevelLoader::Load(const std::string& levelId, ResourceCallback callback) {
    const std::shared_ptr<LevelResourceLoader> loader = GetLevelResourceLoader(levelId);
    if (!loader) {
        if (callback) {
            callback(nullptr);
        }
        return;
    }
    loader->Load([callback = std::move(callback)](LevelResourceLoader& loaded) {
        if (callback) {
            callback(&loaded);
        }
    });
}

void LevelLoader::Show(const std::string& levelId, LevelCallback callback, bool reshow) {
    const std::shared_ptr<LevelResourceLoader> loader = GetLevelResourceLoader(levelId);
    if (!loader) {
        if (callback) {
            callback(nullptr);
        }
        return;
    }
    // The load may end after this component is gone, so the callback holds a reference it can test
    // instead of `this`.
    ObjectRef<LevelLoader> self(*this);
    loader->Load([self, levelId, callback = std::move(callback), reshow](LevelResourceLoader& loaded) {
        if (!self) {
            return;  // the loader went with its scene; there is nowhere to show the level
        }
        self->OnShowLoaded(levelId, loaded, callback, reshow);
    });
}

void LevelLoader::OnShowLoaded(const std::string& levelId, LevelResourceLoader& loader,
                               const LevelCallback& callback, bool reshow) {
    if (!loader.IsLoaded().Value()) {
        Log::ErrorFormat("Level '{0}' cannot be shown: its asset is not loaded", levelId);
        if (callback) {
            callback(nullptr);
        }
        return;
    }
    // The shown level is reported without a second `Initialize`. The same id while hidden passes
    // this check and is shown again from the asset it still has.
    if (!reshow && m_currentLevelId == levelId && m_isLevelShowed) {
        if (callback) {
            callback(CurrentLevel());
        }
        return;
    }
    if (!m_currentLevelId.empty() && m_currentLevelId != levelId) {
        // The previous level's asset goes before the next level is created.
        ObjectRef<LevelLoader> self(*this);
        // Owns the next level's resource loader until the unload has ended; the plain reference
        // would not keep it alive.
        std::shared_ptr<LevelResourceLoader> next = loader.shared_from_this();
        // `UnloadResources` hides the previous level and clears the current id before it starts
        // the release, so `ShowLoaded` then has nothing left to hide.
        UnloadResources(GetActiveLevelResourceLoader(),
                        [self, levelId, next, callback](LevelResourceLoader*) {
                            if (self) {
                                self->ShowLoaded(levelId, *next, callback);
                            }
                        });
        return;
    }
    ShowLoaded(levelId, loader, callback);
}

void LevelLoader::ShowLoaded(const std::string& levelId, LevelResourceLoader& loader,
                             const LevelCallback& callback) {
    TryHideCurrentLevel();
    // Set before the checks below, so a show that fails from here on leaves this id current with
    // no level shown. Showing a different id later then releases this one's asset first.
    m_currentLevelId = levelId;
    const LoadedAsset* asset = loader.Asset();
    if (asset == nullptr) {
        // Unloaded by someone else while the previous level was released.
        Log::ErrorFormat("Level '{0}' cannot be shown: its asset was unloaded", levelId);
        if (callback) {
            callback(nullptr);
        }
        return;
    }

    LevelInfo* level = nullptr;
    std::shared_ptr<LevelConfig> config;
    if (asset->objectTemplate) {
        SetRootActive(true);
        level = CreateLevel(*loader.AssetHandle());
        // A set reference marks the shown level as a created copy, which `TryHideCurrentLevel` has
        // to dispose of; the scene's own level is only switched off.
        m_instantiatedLevel = ObjectRef<LevelInfo>(level);
        if (level == nullptr) {
            SetRootActive(false);
        }
    } else if (LevelInfo* sceneLevel = m_levelObject.Get()) {
        sceneLevel->Object().SetActive(true);
        config = asset->data.As<LevelConfig>();
        level = sceneLevel;
    } else {
        Log::ErrorFormat("Level '{0}' is no object template and the level loader has no level object",
                         levelId);
    }
    if (level == nullptr) {
        if (callback) {
            callback(nullptr);
        }
        return;
    }

    // `config` is still empty for a level made from a template. The level is initialized before it
    // is published, so observers of the current level receive it ready, and the callback comes
    // last, when the flag and the current level already agree.
    level->Initialize(std::move(config));
    m_isLevelShowed = true;
    m_currentLevelReactive.SetValue(ObjectRef<LevelInfo>(level));
    if (callback) {
        callback(level);
    }
}

// Takes down the created copy if there is one, otherwise the scene's level object. In both cases
// `DeInitialize` runs while the object has not yet been switched off.
bool LevelLoader::TryHideCurrentLevel() {
    if (m_currentLevelId.empty() || !m_isLevelShowed) {
        return false;
    }
    if (LevelInfo* copy = m_instantiatedLevel.Get()) {
        copy->DeInitialize();
        SceneObject& object = copy->Object();
        object.SetActive(false);  // it goes at the end of the frame; it must not wake up before
        // An instance the asset system does not release is destroyed directly, so the copy goes
        // either way.
        if (!m_assets || !m_assets->ReleaseInstance(object)) {
            object.Destroy();
        }
        SetRootActive(false);
        m_instantiatedLevel.Reset();
    } else if (LevelInfo* sceneLevel = m_levelObject.Get()) {
        sceneLevel->DeInitialize();
        sceneLevel->Object().SetActive(false);
    }
    // Cleared before the empty level is published, so an observer that asks `IsLevelShowed` gets
    // false.
    m_isLevelShowed = false;
    m_currentLevelReactive.SetValue(ObjectRef<LevelInfo>());
    return true;
}

void LevelLoader::TryUnload(const std::string& levelId, ResourceCallback callback) {
    // Looks the id up without creating a loader, so unloading an id that was never requested calls
    // back with null and adds no entry.
    UnloadResources(GetLevelResourceLoader(levelId, false), std::move(callback));
}

void LevelLoader::UnloadResources(std::shared_ptr<LevelResourceLoader> loader, ResourceCallback callback) {
    if (!loader) {
        if (callback) {
            callback(nullptr);
        }
        return;
    }
    // The level on screen uses this asset, so it is hidden before the asset is released. Clearing
    // the id also means `GetActiveLevelResourceLoader` answers null from here on.
    if (loader->Id() == m_currentLevelId) {
        TryHideCurrentLevel();
        m_currentLevelId.clear();
    }
    ObjectRef<LevelLoader> self(*this);
    loader->Unload([self, callback = std::move(callback)](LevelResourceLoader& unloaded) {
        if (self) {
            const auto found = self->m_loaders.find(unloaded.Id());
            // By the time the unload ends the id may have no entry or a new loader; only the entry
            // for the unloaded one is erased.
            if (found != self->m_loaders.end() && found->second.get() == &unloaded) {
                self->m_loaders.erase(found);
            }
        }
        if (callback) {
            callback(&unloaded);
        }
    });
}

// Prefers the existing loader, then the factory, then the container. A null result means either
// that creation was not wanted or that it failed, and only the failure is logged.
std::shared_ptr<LevelResourceLoader> LevelLoader::GetLevelResourceLoader(const std::string& levelId,
                                                                         bool autoCreate) {
    const auto found = m_loaders.find(levelId);
    if (found != m_loaders.end()) {
        return found->second;
    }
    if (!autoCreate) {
        return nullptr;
    }
    std::shared_ptr<LevelResourceLoader> loader;
    if (m_resourceFactory) {
        loader = m_resourceFactory->Create(levelId);
    } else if (m_container) {
        loader = m_container->Instantiate<LevelResourceLoader>(levelId);
    }
    if (!loader) {
        Log::ErrorFormat("Level '{0}' has no resource loader: the level loader was not injected", levelId);
        return nullptr;
    }
    // The timeout is read once, at creation; a later change of `m_loadTimeoutSeconds` does not
    // reach loaders already in the map.
    loader->SetLoadTimeout(m_loadTimeoutSeconds);
    // Later requests for this id get the same loader, so a preload by `Load` serves the `Show`
    // that follows.
    m_loaders.emplace(levelId, loader);
    return loader;
}

std::shared_ptr<LevelResourceLoader> LevelLoader::GetActiveLevelResourceLoader() {
    return m_currentLevelId.empty() ? nullptr : GetLevelResourceLoader(m_currentLevelId);
}

LevelInfo* LevelLoader::CreateLevel(const AssetLoad& levelTemplate) {
    if (!m_assets || !m_container) {
        Log::Error("A level cannot be created: the level loader was not injected");
        return nullptr;
    }
    SceneObject* object = m_assets->InstantiateTemplate(levelTemplate, m_levelRoot.Get(), *m_container);
    if (object == nullptr) {
        return nullptr;
    }
    LevelInfo* level = object->GetComponent<LevelInfo>();
    if (level == nullptr) {
        Log::ErrorFormat("Level template '{0}' has no level object at its root", object->Name());
        // The copy already exists in the scene at this point, so it is given back before null is
        // returned.
        m_assets->ReleaseInstance(*object);
    }
    return level;
}

void LevelLoader::SetRootActive(bool active) {
    if (SceneObject* root = m_levelRoot.Get()) {
        root->SetActive(active);
    }
}

// Drops only this component's share in the resource loaders; one that a pending callback also owns
// lives until that callback is gone.
void LevelLoader::OnDestroyed() {
    m_loaders.clear();
}

}  // namespace tidora
