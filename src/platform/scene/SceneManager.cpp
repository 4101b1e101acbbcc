/*
 * Owns the scenes and their object trees, and drives loading, activation and destruction from the
 * phases of the frame loop. A load or unload request becomes a queued operation, which a later
 * Update runs and completes with success or failure. Destruction passes through stages: a request
 * marks the object, the end of the frame runs its hooks and unlinks it, and the next Input phase
 * frees its memory. Hooks and event listeners can call back into the manager at almost any step,
 * so lists are copied or moved out before they are walked, and state is settled before outside
 * code runs.
 */
#include "platform/scene/SceneManager.h"

#include <algorithm>
#include <exception>

#include "platform/log/Log.h"

namespace tidora {

namespace {

// Returning false from `visit` skips the children of that object but not its siblings. The child
// count is read again on each step and each child is held by a shared pointer during its visit,
// because a visitor may run hooks that change the tree.
template <typename Visit>
void VisitDepthFirst(const std::shared_ptr<SceneObject>& object, Visit& visit) {
    if (!visit(*object)) {
        return;
    }
    for (size_t i = 0; i < object->ChildCount(); ++i) {
        VisitDepthFirst(object->Child(i)->shared_from_this(), visit);
    }
}

}  // namespace

// Within a phase a lower order number runs earlier, so -1000 comes first and 1000 last. The
// subscriptions are kept in one group so that the destructor can end them together.
SceneManager::SceneManager(Engine& engine, FrameLoop& loop) : m_engine(engine), m_loop(loop) {
    // Memory of what was torn down last frame goes first, before anything can hold it again.
    m_phaseHandlers += m_loop.AddPhaseHandler(
        FramePhase::Input, [this] { ReleaseDestroyed(); }, -1000);
    m_phaseHandlers += m_loop.AddPhaseHandler(FramePhase::FixedUpdate, [this] { OnFixedUpdate(); });
    m_phaseHandlers += m_loop.AddPhaseHandler(
        FramePhase::Update, [this] { OnUpdate(); }, -100);
    m_phaseHandlers +=
        m_loop.AddPhaseHandler(FramePhase::LateUpdate, [this] { m_lifecycle.RunLateUpdates(); });
    // Destruction comes after every other end-of-frame handler, so they still see the objects.
    m_phaseHandlers += m_loop.AddPhaseHandler(
        FramePhase::EndOfFrame, [this] { OnEndOfFrame(); }, 1000);
}

SceneManager::~SceneManager() {
    // The handlers capture `this`, so they are removed before anything is torn down.
    m_phaseHandlers.Dispose();
    DestroyAllObjects();
}

void SceneManager::DestroyAllObjects() {
    m_operations.clear();
    // Hooks run by the tear-down may add or remove scenes, so a copy is walked. The scenes
    // themselves stay in `m_scenes`, emptied of objects but still marked loaded.
    const auto scenes = m_scenes;
    for (const auto& scene : scenes) {
        DestroySceneObjects(*scene);
    }
    if (m_persistent) {
        DestroySceneObjects(*m_persistent);
    }
    // What was pending in these scenes has been torn down by the walk above, so the queue is
    // dropped, and the memory is released at once instead of at the next Input phase.
    m_pendingDestroyObjects.clear();
    m_lifecycle.Clear();
    ReleaseDestroyed();
}

// ---- build list

int SceneManager::AddBuildScene(std::string name, SceneBuilder builder) {
    m_buildList.push_back({std::move(name), std::move(builder)});
    return static_cast<int>(m_buildList.size()) - 1;
}

std::string SceneManager::BuildSceneName(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= BuildSceneCount()) {
        return {};
    }
    return m_buildList[static_cast<size_t>(buildIndex)].name;
}

int SceneManager::BuildIndexOf(std::string_view name) const {
    for (size_t i = 0; i < m_buildList.size(); ++i) {
        if (m_buildList[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// ---- loading

AsyncOperation SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    const int buildIndex = BuildIndexOf(name);
    if (buildIndex < 0) {
        Log::ErrorFormat("Scene '{0}' is not in the build list and cannot be loaded", std::string(name));
        return Fail();
    }
    return LoadSceneAsync(buildIndex, mode);
}

// With three build scenes the indices 0 to 2 are accepted. Each call makes a new state with its
// own handle, so loading the same index twice additively gives two separate scenes.
AsyncOperation SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    if (buildIndex < 0 || buildIndex >= BuildSceneCount()) {
        Log::ErrorFormat(
            "Scene with build index {0} is not in the build list ({1} scenes) and cannot be loaded",
            buildIndex, BuildSceneCount());
        return Fail();
    }
    auto state = NewSceneState(BuildSceneName(buildIndex), buildIndex);
    m_scenes.push_back(state);  // valid (loading) from now on
    return Enqueue(OperationKind::Load, std::move(state), mode);
}

AsyncOperation SceneManager::UnloadSceneAsync(std::string_view name) {
    return UnloadSceneAsync(GetSceneByName(name));
}

AsyncOperation SceneManager::UnloadSceneAsync(int buildIndex) {
    return UnloadSceneAsync(GetSceneByBuildIndex(buildIndex));
}

AsyncOperation SceneManager::UnloadSceneAsync(Scene scene) {
    auto state = scene.m_state.lock();
    if (!state || state->persistent) {
        Log::ErrorFormat("Cannot unload scene '{0}': {1}", scene.Name(),
                         state ? "objects kept across loads stay" : "it is not loaded");
        return Fail();
    }
    // Only scenes that have finished loading count as remaining. With A loaded and B still
    // loading, unloading A is refused while unloading B is accepted. The persistent scene is not
    // in `m_scenes`, so it does not count either.
    const bool otherRemains = std::any_of(m_scenes.begin(), m_scenes.end(),
                                          [&](const auto& other) { return other != state && other->loaded; });
    if (!otherRemains) {
        Log::ErrorFormat("Cannot unload scene '{0}': it is the last loaded scene", state->name);
        return Fail();
    }
    return Enqueue(OperationKind::Unload, std::move(state), LoadSceneMode::Additive);
}

Scene SceneManager::CreateScene(std::string name) {
    auto state = NewSceneState(std::move(name), -1);
    state->loaded = true;
    m_scenes.push_back(state);
    // The new scene takes the active role only when no scene holds it; otherwise the current one
    // stays active.
    if (m_active.expired()) {
        SetActive(state);
    }
    return Scene(state);
}

AsyncOperation SceneManager::Enqueue(OperationKind kind, std::shared_ptr<detail::SceneState> scene,
                                     LoadSceneMode mode) {
    AsyncOperation operation = AsyncOperation::Create();
    m_operations.push_back({kind, operation, std::move(scene), mode, m_loop.FrameCount()});
    return operation;
}

AsyncOperation SceneManager::Fail() {
    // A refused request goes through the same queue as a real one, so the caller gets an operation
    // that has not completed yet and can treat both cases alike.
    return Enqueue(OperationKind::Fail, nullptr, LoadSceneMode::Additive);
}

void SceneManager::RunSceneOperations() {
    // Operations requested during this frame (also by the hooks of a load below) wait for the next.
    const uint64_t frame = m_loop.FrameCount();
    // Due operations are moved out first because hooks and listeners may enqueue more while these
    // run. A request made on frame 7 is held back on frame 7 and runs in the Update phase of frame
    // 8, in the order of the requests.
    std::vector<SceneOperation> due;
    std::erase_if(m_operations, [&](SceneOperation& operation) {
        if (operation.requestedFrame >= frame) {
            return false;
        }
        due.push_back(std::move(operation));
        return true;
    });
    for (auto& operation : due) {
        bool succeeded = false;
        switch (operation.kind) {
            case OperationKind::Load:
                succeeded = LoadNow(operation.scene, operation.mode);
                break;
            case OperationKind::Unload:
                succeeded = UnloadNow(operation.scene);
                break;
            case OperationKind::Fail:
                break;
        }
        operation.operation.Complete(succeeded);
    }
}

bool SceneManager::LoadNow(const std::shared_ptr<detail::SceneState>& scene, LoadSceneMode mode) {
    // An earlier operation of the same batch can remove this scene. If A and B are both requested
    // as Single on one frame, both are in `m_scenes`; loading A unloads B, and B's own load then
    // ends here as failed.
    if (std::find(m_scenes.begin(), m_scenes.end(), scene) == m_scenes.end()) {
        Log::WarningFormat("Scene '{0}' was unloaded before its load ran", scene->name);
        return false;
    }
    if (mode == LoadSceneMode::Single) {
        // UnloadNow erases from `m_scenes` and runs hooks, so the loop needs its own copy.
        const auto others = m_scenes;
        for (const auto& other : others) {
            if (other != scene) {
                UnloadNow(other);
            }
        }
    }

    bool built = true;
    // While this flag is set, CreateObject accepts the scene although it is not loaded yet. A
    // builder has to pass its scene handle for root objects, since the overload with a null parent
    // uses the active scene, which is not this one until the build ends.
    scene->building = true;
    const SceneBuilder& builder = m_buildList[static_cast<size_t>(scene->buildIndex)].builder;
    if (builder) {
        Scene handle(scene);
        try {
            builder(handle);
        } catch (const std::exception& error) {
            Log::ErrorFormat("Building scene '{0}' failed: {1}", scene->name, error.what());
            built = false;
        } catch (...) {
            Log::ErrorFormat("Building scene '{0}' failed with an unknown error", scene->name);
            built = false;
        }
    }
    // Both flags change before any event or hook runs, so listeners see a loaded scene. This also
    // happens after a failed build: the partial content stays and becomes active, and only the
    // return value tells of the failure.
    scene->building = false;
    scene->loaded = true;
    SetActive(scene);

    // The scene is whole now: run the hooks its builder held back, in scene order.
    const auto roots = scene->roots;
    // The copied list shares ownership of the roots, so a hook may destroy or add roots during the
    // loop. Roots added by a hook are not in the copy; PlaceObject has already updated them.
    for (const auto& root : roots) {
        m_lifecycle.RefreshTree(*root);
    }
    EventSceneLoaded.Raise(Scene(scene), mode);
    return built;
}

bool SceneManager::UnloadNow(const std::shared_ptr<detail::SceneState>& scene) {
    const auto it = std::find(m_scenes.begin(), m_scenes.end(), scene);
    if (it == m_scenes.end()) {
        Log::WarningFormat("Scene '{0}' was already unloaded", scene->name);
        return false;
    }
    // Leaving the list first means that lookups made by the tear-down hooks no longer find this
    // scene.
    m_scenes.erase(it);
    DestroySceneObjects(*scene);
    scene->loaded = false;
    if (m_active.lock() == scene) {
        std::shared_ptr<detail::SceneState> next;
        // The search runs from the newest scene back and skips those still loading. With A and B
        // loaded and C loading, B becomes active; with nothing loaded, `next` stays null and there
        // is no active scene.
        for (auto other = m_scenes.rbegin(); other != m_scenes.rend(); ++other) {
            if ((*other)->loaded) {
                next = *other;
                break;
            }
        }
        SetActive(next);
    }
    EventSceneUnloaded.Raise(Scene(scene));
    return true;
}

void SceneManager::DestroySceneObjects(detail::SceneState& scene) {
    // The front root is taken afresh each time because hooks may remove other roots or create new
    // ones here. DestroyObjectNow returns without detaching a root whose tear-down is already
    // under way, for instance when one of its own hooks led to this call.
    while (!scene.roots.empty()) {
        const auto root = scene.roots.front();
        DestroyObjectNow(*root);
        if (!scene.roots.empty() && scene.roots.front() == root) {
            scene.roots.erase(scene.roots.begin());  // never loop on an object that would not go
        }
    }
}

std::shared_ptr<detail::SceneState> SceneManager::NewSceneState(std::string name, int buildIndex) {
    auto state = std::make_shared<detail::SceneState>();
    state->handle = m_nextSceneHandle++;
    state->name = std::move(name);
    state->buildIndex = buildIndex;
    return state;
}

std::shared_ptr<detail::SceneState> SceneManager::FindState(const detail::SceneState* state) const {
    if (!state) {
        return nullptr;
    }
    // The pointer is only compared by address, to find the shared owner that belongs to it; null
    // means that the manager does not hold such a state.
    if (m_persistent.get() == state) {
        return m_persistent;
    }
    for (const auto& scene : m_scenes) {
        if (scene.get() == state) {
            return scene;
        }
    }
    return nullptr;
}

detail::SceneState& SceneManager::ActiveOrUntitled() {
    // A scene that is still loading is passed over, so ordinary new objects land in the active
    // loaded scene, then in the newest loaded one, and in a new untitled scene as the last resort.
    if (auto active = m_active.lock(); active && active->loaded) {
        return *active;
    }
    for (auto scene = m_scenes.rbegin(); scene != m_scenes.rend(); ++scene) {
        if ((*scene)->loaded) {
            SetActive(*scene);
            return **scene;
        }
    }
    const Scene untitled = CreateScene(std::string(UNTITLED_SCENE_NAME));
    // CreateScene has normally made the scene active already, and this call then does nothing. It
    // matters when the previous active state still exists but is not loaded.
    SetActive(untitled.m_state.lock());
    return *untitled.State();
}

void SceneManager::SetActive(const std::shared_ptr<detail::SceneState>& scene) {
    const auto previous = m_active.lock();
    if (previous == scene) {
        return;
    }
    // The new scene is stored before the event, so a listener that asks for the active scene gets
    // the new one. `previous` keeps the old state alive during the event; either handle may be
    // invalid when there was or will be no active scene.
    m_active = scene;
    EventActiveSceneChanged.Raise(Scene(previous), Scene(scene));
}

// ---- scenes

int SceneManager::SceneCount() const {
    return static_cast<int>(m_scenes.size());
}

Scene SceneManager::GetSceneAt(int index) const {
    if (index < 0 || index >= SceneCount()) {
        return {};
    }
    return Scene(m_scenes[static_cast<size_t>(index)]);
}

Scene SceneManager::GetSceneByBuildIndex(int buildIndex) const {
    for (const auto& scene : m_scenes) {
        // Every scene made at run time has index -1, so a negative request must not match one of
        // them.
        if (scene->buildIndex == buildIndex && buildIndex >= 0) {
            return Scene(scene);
        }
    }
    return {};
}

Scene SceneManager::GetSceneByName(std::string_view name) const {
    for (const auto& scene : m_scenes) {
        if (scene->name == name) {
            return Scene(scene);
        }
    }
    return {};
}

Scene SceneManager::ActiveScene() const {
    return Scene(m_active.lock());
}

bool SceneManager::SetActiveScene(Scene scene) {
    auto state = scene.m_state.lock();
    if (!state || !state->loaded || state->persistent) {
        Log::ErrorFormat("Scene '{0}' cannot become the active scene: it is not a loaded scene",
                         scene.Name());
        return false;
    }
    SetActive(state);
    return true;
}

Scene SceneManager::PersistentScene() {
    if (!m_persistent) {
        // This state is kept apart from `m_scenes`, which is why a Single load does not unload it
        // and SceneCount leaves it out.
        m_persistent = NewSceneState(std::string(PERSISTENT_SCENE_NAME), -1);
        m_persistent->loaded = true;
        m_persistent->persistent = true;
    }
    return Scene(m_persistent);
}

void SceneManager::DontDestroyOnLoad(SceneObject& object) {
    SceneObject& root = object.Root();
    if (&root != &object) {
        Log::WarningFormat("'{0}' is not a root object; its root '{1}' is kept across scene loads instead",
                           object.Name(), root.Name());
    }
    MoveObjectToScene(root, PersistentScene());
}

bool SceneManager::MoveObjectToScene(SceneObject& object, Scene scene) {
    auto target = scene.m_state.lock();
    if (!target || !target->loaded) {
        Log::ErrorFormat("Cannot move '{0}' to scene '{1}': that scene is not loaded", object.Name(),
                         scene.Name());
        return false;
    }
    if (object.m_parent) {
        Log::ErrorFormat("Cannot move '{0}' to another scene: only root objects move between scenes",
                         object.Name());
        return false;
    }
    // An object whose destruction is merely pending can still move, and is destroyed in its new
    // scene at the end of the frame.
    if (object.m_destroyState >= SceneObject::DestroyState::Destroying || !object.m_scene) {
        return false;
    }
    if (object.m_scene == target.get()) {
        return true;
    }
    // Detach may drop the last list entry that owns the object, so this pointer keeps it alive
    // until the target holds it.
    const auto self = object.shared_from_this();
    Detach(object);
    target->roots.push_back(self);
    // Every object stores its own scene pointer, so the whole subtree is updated and the visitor
    // goes on into all children. Activation does not depend on the scene and needs no update.
    auto assign = [&](SceneObject& o) {
        o.m_scene = target.get();
        return true;
    };
    VisitDepthFirst(self, assign);
    return true;
}

// ---- objects

SceneObject& SceneManager::CreateObject(std::string name, SceneObject* parent) {
    auto object = std::make_shared<SceneObject>(SceneObject::PassKey{}, *this, std::move(name), NextSerial());
    // A parent whose destruction is only pending is still accepted, and the new child is then
    // destroyed along with it. Once tear-down has begun, a child added below it could miss its
    // own, so the object becomes a root.
    if (parent && (parent->m_destroyState >= SceneObject::DestroyState::Destroying || !parent->m_scene)) {
        Log::WarningFormat("Parent '{0}' of new object '{1}' is destroyed; the object is made a root object",
                           parent->Name(), object->Name());
        parent = nullptr;
    }
    if (parent) {
        PlaceObject(object, parent, *parent->m_scene);
    } else {
        PlaceObject(object, nullptr, ActiveOrUntitled());
    }
    return *object;
}

SceneObject& SceneManager::CreateObject(std::string name, Scene scene) {
    auto state = scene.m_state.lock();
    // A scene under construction is allowed here so that its builder can fill it. Anything else
    // that is not loaded falls back to the active scene.
    if (!state || (!state->loaded && !state->building)) {
        return CreateObject(std::move(name), nullptr);
    }
    auto object = std::make_shared<SceneObject>(SceneObject::PassKey{}, *this, std::move(name), NextSerial());
    PlaceObject(object, nullptr, *state);
    return *object;
}

void SceneManager::PlaceObject(const std::shared_ptr<SceneObject>& object, SceneObject* parent,
                               detail::SceneState& scene) {
    if (parent) {
        parent->m_children.push_back(object);
        object->m_parent = parent;
        object->m_scene = parent->m_scene;
    } else {
        scene.roots.push_back(object);
        object->m_parent = nullptr;
        object->m_scene = &scene;
    }
    // Ownership, parent and scene are set first, because this step reads the parent's active state
    // and may run hooks that use those links.
    UpdateActiveInHierarchy(*object);
}

SceneObject* SceneManager::FindObject(std::string_view nameOrPath) const {
    if (nameOrPath.empty()) {
        return nullptr;
    }
    const bool isPath = nameOrPath.find('/') != std::string_view::npos;
    for (detail::SceneState* scene : ScenesInOrder()) {
        if (isPath) {
            SceneObject* found = Scene(scene->shared_from_this()).Find(nameOrPath);
            if (found && found->IsActiveInHierarchy()) {
                return found;
            }
            continue;
        }
        SceneObject* found = nullptr;
        // An inactive object cannot have active descendants, so its subtree is skipped. The walk
        // is depth first: a match deep under the first root wins over a second root of the same
        // name.
        auto visit = [&](SceneObject& object) {
            if (found || !object.IsActiveInHierarchy()) {
                return false;
            }
            if (object.Name() == nameOrPath) {
                found = &object;
                return false;
            }
            return true;
        };
        for (const auto& root : scene->roots) {
            VisitDepthFirst(root, visit);
            if (found) {
                return found;
            }
        }
    }
    return nullptr;
}

SceneObject* SceneManager::FindWithTag(std::string_view tag) const {
    // The complete list is built before its first entry is returned, so this costs as much as
    // FindAllWithTag.
    for (SceneObject* object : FindAllWithTag(tag)) {
        return object;
    }
    return nullptr;
}

std::vector<SceneObject*> SceneManager::FindAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> found;
    auto visit = [&](SceneObject& object) {
        if (!object.IsActiveInHierarchy()) {
            return false;
        }
        if (object.CompareTag(tag)) {
            found.push_back(&object);
        }
        return true;
    };
    for (detail::SceneState* scene : ScenesInOrder()) {
        for (const auto& root : scene->roots) {
            VisitDepthFirst(root, visit);
        }
    }
    return found;
}

std::vector<detail::SceneState*> SceneManager::ScenesInOrder() const {
    std::vector<detail::SceneState*> scenes;
    scenes.reserve(m_scenes.size() + 1);
    for (const auto& scene : m_scenes) {
        scenes.push_back(scene.get());
    }
    // The persistent scene comes last, so a match in an ordinary scene is found before one among
    // the kept objects.
    if (m_persistent) {
        scenes.push_back(m_persistent.get());
    }
    return scenes;
}

// ---- activation and component hooks

void SceneManager::UpdateActiveInHierarchy(SceneObject& object) {
    bool changed = false;
    auto recompute = [&](SceneObject& o) {
        // Parents are visited before their children, so the parent's flag is already the new one.
        // If a root is switched on while its child is switched off itself, the child's flag stays
        // false and the walk goes no deeper there.
        const bool parentActive = o.m_parent ? o.m_parent->m_activeInHierarchy : true;
        const bool active =
            o.m_activeSelf && parentActive && o.m_destroyState < SceneObject::DestroyState::Destroying;
        if (active == o.m_activeInHierarchy) {
            return false;  // its children follow it, so they are unchanged too
        }
        o.m_activeInHierarchy = active;
        changed = true;
        return true;
    };
    VisitDepthFirst(object.shared_from_this(), recompute);
    // Hooks wait until every flag in the subtree is settled, so none of them sees a half-updated
    // tree.
    if (changed) {
        m_lifecycle.RefreshTree(object);
    }
}

// ---- frame phases

void SceneManager::OnFixedUpdate() {
    m_lifecycle.RunStarts();
    m_lifecycle.RunFixedUpdates();
}

void SceneManager::OnUpdate() {
    // Scene operations come first so that components of a scene loaded on this frame can get their
    // Start and first Update in the same phase.
    RunSceneOperations();
    m_lifecycle.RunStarts();
    m_lifecycle.RunUpdates();
}

void SceneManager::OnEndOfFrame() {
    // Tear-down hooks may destroy more; keep going until nothing is pending.
    while (!m_pendingDestroyObjects.empty() || m_lifecycle.PendingDestroyCount() > 0) {
        // Hooks may append to the member list, so a local one is walked. An object destroyed
        // directly in the meantime is still held here, and DestroyObjectNow returns early for it.
        auto objects = std::move(m_pendingDestroyObjects);
        m_pendingDestroyObjects.clear();
        for (const auto& object : objects) {
            DestroyObjectNow(*object);
        }
        m_lifecycle.DestroyRequested();
    }
    m_lifecycle.Compact();
}

void SceneManager::ReleaseDestroyed() {
    // The local list outlives the call below, so the lifecycle releases what it holds before the
    // objects go.
    auto objects = std::move(m_releasedObjects);
    m_releasedObjects.clear();
    m_lifecycle.ReleaseDestroyed();
    // `objects` go here, outside every hook.
}

// ---- destruction

void SceneManager::RequestDestroy(SceneObject& object) {
    // Repeated requests are ignored, so an object is queued once. A pending object stays active
    // and keeps working until the end of the frame.
    if (object.m_destroyState != SceneObject::DestroyState::Alive) {
        return;
    }
    object.m_destroyState = SceneObject::DestroyState::Pending;
    m_pendingDestroyObjects.push_back(object.shared_from_this());
}

void SceneManager::DestroyObjectNow(SceneObject& object) {
    if (object.m_destroyState >= SceneObject::DestroyState::Destroying) {
        return;
    }
    const auto self = object.shared_from_this();
    // Hooks first, parents first, while the whole subtree is still in place.
    auto tearDown = [&](SceneObject& o) {
        if (o.m_destroyState >= SceneObject::DestroyState::Destroying) {
            return false;
        }
        // The state changes before the hooks run, so a hook that destroys its own object again
        // returns at once instead of recursing. The components are copied because a hook may
        // change the list.
        o.m_destroyState = SceneObject::DestroyState::Destroying;
        const auto components = o.m_components;
        for (const auto& component : components) {
            m_lifecycle.TearDown(*component);
        }
        return true;
    };
    VisitDepthFirst(self, tearDown);

    // Unlinking waits until all hooks have run, so they can still reach the parent and siblings.
    // `self` then owns the subtree until it joins the released list.
    Detach(object);
    auto finalise = [&](SceneObject& o) {
        Finalise(o);
        return true;
    };
    VisitDepthFirst(self, finalise);
    m_releasedObjects.push_back(self);
}

void SceneManager::Finalise(SceneObject& object) {
    object.m_destroyState = SceneObject::DestroyState::Destroyed;
    object.m_activeInHierarchy = false;
    // The memory lives on until ReleaseDestroyed, so dropping this token now is what lets weak
    // references read empty already.
    object.m_lifetime.reset();
    for (const auto& component : object.m_components) {
        m_lifecycle.Finalise(*component);
    }
}

void SceneManager::Detach(SceneObject& object) {
    // An object is listed by its parent, or by its scene when it is a root. With neither, its own
    // child list serves as a marker for "nothing to remove from". The erase can drop the last
    // owner, so callers must hold a shared pointer across this call.
    auto& siblings = object.m_parent ? object.m_parent->m_children
                                     : (object.m_scene ? object.m_scene->roots : object.m_children);
    if (&siblings != &object.m_children) {
        std::erase_if(siblings, [&](const std::shared_ptr<SceneObject>& o) { return o.get() == &object; });
    }
    object.m_parent = nullptr;
}

}  // namespace tidora
