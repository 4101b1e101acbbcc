#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/reactive/Disposable.h"
#include "platform/reactive/Event.h"
#include "platform/scene/AsyncOperation.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentLifecycle.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/FrameLoop.h"

namespace tidora {

class Engine;

enum class LoadSceneMode {
    Single,    // unload every other scene (except the persistent one), then load
    Additive,  // load beside the scenes already loaded
};

// The scene graph of one engine: the build list of scenes, the loaded scenes with their objects,
// activation and deferred destruction; the life of the components themselves is its
// `ComponentLifecycle`. Made by its `Engine` only; every object and component reaches the engine
// through it.
//
// It hooks into its frame loop:
//   FixedUpdate  Start of components enabled since, then FixedUpdate (each fixed step)
//   Update       scene loads/unloads requested on an earlier frame, Start, then Update
//   LateUpdate   LateUpdate
//   EndOfFrame   destruction requested by Destroy()
// Everything runs on the frame loop's thread. Per-frame hooks run in creation order of the
// components; Start runs in the order the components became enabled.
//
// Objects made with no scene go to the active scene; when no scene is loaded at all, a scene
// named "Untitled" is made for them and becomes active, so tests need no build list.
class SceneManager {
public:
    // Fills a newly loaded scene with its objects. Hooks (OnCreated, OnEnable) of the objects it
    // creates run after it returns, in scene order (parents first, siblings in order), so it can
    // set fields and wire objects together first. An exception from it is logged; the scene keeps
    // what was built and the load operation reports failure.
    using SceneBuilder = std::function<void(Scene&)>;

    static constexpr std::string_view PERSISTENT_SCENE_NAME = "DontDestroyOnLoad";
    static constexpr std::string_view UNTITLED_SCENE_NAME = "Untitled";

    // Destroys every object of every scene, with their OnDisable and OnDestroyed hooks.
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    Engine& GetEngine() const { return m_engine; }
    FrameLoop& Loop() const { return m_loop; }

    // Destroys every object of every scene, the persistent one too, with their OnDisable and
    // OnDestroyed hooks, and drops pending scene operations. The engine does this as it goes; an
    // application does it first when its services must outlive the objects that use them.
    void DestroyAllObjects();

    // ---- build list
    // Appends a scene to the build list; returns its build index (0, 1, ...).
    int AddBuildScene(std::string name, SceneBuilder builder);
    int BuildSceneCount() const { return static_cast<int>(m_buildList.size()); }
    // Empty when there is no such index.
    std::string BuildSceneName(int buildIndex) const;
    // -1 when the name is not in the build list.
    int BuildIndexOf(std::string_view name) const;

    // ---- loading
    // Loads a scene of the build list on a later frame (never within this call). An unknown
    // name or index is logged; its operation ends on the next frame as failed.
    AsyncOperation LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    AsyncOperation LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Unloads a loaded (or loading) scene on a later frame, destroying all its objects. A scene
    // that is not loaded, the persistent scene and the last loaded scene are refused: logged,
    // and the operation ends on the next frame as failed.
    AsyncOperation UnloadSceneAsync(std::string_view name);
    AsyncOperation UnloadSceneAsync(int buildIndex);
    AsyncOperation UnloadSceneAsync(Scene scene);
    // An empty scene made at run time, loaded at once (build index -1).
    Scene CreateScene(std::string name);

    // ---- scenes
    // Loaded or loading scenes, not counting the persistent one.
    int SceneCount() const;
    Scene GetSceneAt(int index) const;
    // The first such scene that is loaded or loading; an invalid scene otherwise.
    Scene GetSceneByBuildIndex(int buildIndex) const;
    Scene GetSceneByName(std::string_view name) const;
    // The scene new objects go to; the most recently loaded one unless set.
    Scene ActiveScene() const;
    bool SetActiveScene(Scene scene);
    // The scene of objects kept across loads; made on first use.
    Scene PersistentScene();
    // Moves `object`'s root (with all its children) into the persistent scene. Meant for root
    // objects; for a child a warning is logged and its root is moved.
    void DontDestroyOnLoad(SceneObject& object);
    // Moves a root object (with its children) to the root of another loaded scene.
    bool MoveObjectToScene(SceneObject& object, Scene scene);

    // ---- objects
    // A new active object, last child of `parent`, or a root of the active scene when null.
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    // A new active root object of `scene` (of the active scene when `scene` is not loaded).
    SceneObject& CreateObject(std::string name, Scene scene);
    // The first object active in the hierarchy with that name, or at that path from a root
    // ("Canvas/Panel"), in scene order; null when there is none.
    SceneObject* FindObject(std::string_view nameOrPath) const;
    // The first active object with that tag; all active objects with that tag.
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
    // Components of type `T` on objects of every loaded scene, in scene order.
    template <typename T>
    T* FindComponent(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> FindComponents(bool includeInactive = false) const;

    // ---- events
    Event<Scene, LoadSceneMode> EventSceneLoaded;
    // Raised once the scene's objects are destroyed, while the handle is still valid.
    Event<Scene> EventSceneUnloaded;
    // (previous, new)
    Event<Scene, Scene> EventActiveSceneChanged;

    // ---- figures for benchmarks and tests
    // Components in the per-frame Update list right now (only those that opted into Update).
    size_t UpdateListSize() const { return m_lifecycle.UpdateListSize(); }
    size_t PendingDestroyCount() const {
        return m_pendingDestroyObjects.size() + m_lifecycle.PendingDestroyCount();
    }

private:
    friend class Engine;
    friend class SceneObject;
    friend class Component;

    SceneManager(Engine& engine, FrameLoop& loop);

    struct BuildScene {
        std::string name;
        SceneBuilder builder;
    };
    enum class OperationKind { Load, Unload, Fail };
    struct SceneOperation {
        OperationKind kind;
        AsyncOperation operation;
        std::shared_ptr<detail::SceneState> scene;
        LoadSceneMode mode;
        uint64_t requestedFrame;
    };

    ComponentLifecycle& Lifecycle() { return m_lifecycle; }

    // frame phases
    void OnFixedUpdate();
    void OnUpdate();
    void OnEndOfFrame();
    void ReleaseDestroyed();

    // scene operations
    AsyncOperation Enqueue(OperationKind kind, std::shared_ptr<detail::SceneState> scene, LoadSceneMode mode);
    AsyncOperation Fail();
    void RunSceneOperations();
    bool LoadNow(const std::shared_ptr<detail::SceneState>& scene, LoadSceneMode mode);
    bool UnloadNow(const std::shared_ptr<detail::SceneState>& scene);
    void DestroySceneObjects(detail::SceneState& scene);
    std::shared_ptr<detail::SceneState> NewSceneState(std::string name, int buildIndex);
    std::shared_ptr<detail::SceneState> FindState(const detail::SceneState* state) const;
    detail::SceneState& ActiveOrUntitled();
    void SetActive(const std::shared_ptr<detail::SceneState>& scene);

    // objects and components (called by SceneObject and Component)
    void PlaceObject(const std::shared_ptr<SceneObject>& object, SceneObject* parent,
                     detail::SceneState& scene);
    void UpdateActiveInHierarchy(SceneObject& object);
    void RequestDestroy(SceneObject& object);
    void DestroyObjectNow(SceneObject& object);
    void Finalise(SceneObject& object);
    void Detach(SceneObject& object);
    uint64_t NextSerial() { return m_nextSerial++; }
    std::vector<detail::SceneState*> ScenesInOrder() const;

    Engine& m_engine;
    FrameLoop& m_loop;
    std::vector<BuildScene> m_buildList;
    std::vector<std::shared_ptr<detail::SceneState>> m_scenes;  // loaded or loading, in load order
    std::shared_ptr<detail::SceneState> m_persistent;
    std::weak_ptr<detail::SceneState> m_active;
    std::vector<SceneOperation> m_operations;
    uint64_t m_nextSerial = 1;
    uint64_t m_nextSceneHandle = 1;

    ComponentLifecycle m_lifecycle;
    std::vector<std::shared_ptr<SceneObject>> m_pendingDestroyObjects;
    // Torn-down objects whose memory is kept until the next frame begins, so that a hook that
    // destroyed its own object at once can still return through it.
    std::vector<std::shared_ptr<SceneObject>> m_releasedObjects;

    DisposableGroup m_phaseHandlers;
};

// ---- templates

template <typename T>
T* SceneManager::FindComponent(bool includeInactive) const {
    for (detail::SceneState* scene : ScenesInOrder()) {
        for (const auto& root : scene->roots) {
            if (T* found = root->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
    }
    return nullptr;
}

template <typename T>
std::vector<T*> SceneManager::FindComponents(bool includeInactive) const {
    std::vector<T*> found;
    for (detail::SceneState* scene : ScenesInOrder()) {
        for (const auto& root : scene->roots) {
            auto more = root->GetComponentsInChildren<T>(includeInactive);
            found.insert(found.end(), more.begin(), more.end());
        }
    }
    return found;
}

}  // namespace tidora
