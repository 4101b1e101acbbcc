/*
 * Covers the life of scene objects and their components: hook order, activation, destruction,
 * scene loading, per-frame lists, routines and reparenting. A Recorder component writes its
 * lifecycle hooks to a journal shared by the test, and the tests compare that journal after
 * stepping frames. Frames matter throughout: AddComponent on an active object runs OnCreated and
 * OnEnable at once, while Start, Update, ordinary destruction and scene loads wait for a frame to
 * run.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "platform/scene/ObjectRef.h"
#include "platform/scene/SceneManager.h"
#include "support/TestEngine.h"

namespace tidora {
namespace {

// Writes every hook it receives into a shared journal as "<name>.<hook>".
class Recorder : public Component, public IUpdate {
public:
    Recorder(std::vector<std::string>& journal, std::string name)
        : m_journal(journal), m_name(std::move(name)) {}

    std::function<void(Recorder&)> onCreated;
    // Empty until a test sets it, and checked before the call because calling an empty
    // std::function throws.
    std::function<void(Recorder&)> onUpdate;
    int updates = 0;

protected:
    void OnCreated() override {
        Note("created");
        if (onCreated)
            onCreated(*this);
    }
    void OnEnable() override { Note("enable"); }
    void OnDisable() override { Note("disable"); }
    void Start() override { Note("start"); }
    void Update() override {
        // Counted and not written to the journal, so that the number of frames run does not change
        // the expected lists of hooks.
        ++updates;
        if (onUpdate)
            onUpdate(*this);
    }
    void OnDestroyed() override { Note("destroyed"); }

private:
    void Note(const char* hook) { m_journal.push_back(m_name + "." + hook); }
    std::vector<std::string>& m_journal;
    std::string m_name;
};

class Idle : public Component {};

class SceneGraphTest : public test::EngineTest {
protected:
    std::vector<std::string> journal;  // outlives the scenes, whose tear-down writes to it
};

TEST_F(SceneGraphTest, HooksRunInLifecycleOrder) {
    SceneObject& object = scenes.CreateObject("A");
    Recorder& recorder = object.AddComponent<Recorder>(journal, "a");
    EXPECT_EQ(journal, (std::vector<std::string>{"a.created", "a.enable"}));
    EXPECT_EQ(recorder.updates, 0);

    Frames(2);
    // Two frames give one Start and two updates, so the frame that starts a component also updates
    // it.
    EXPECT_EQ(journal.back(), "a.start");
    EXPECT_EQ(recorder.updates, 2);

    recorder.SetEnabled(false);
    Frames(1);
    EXPECT_EQ(recorder.updates, 2) << "a disabled component gets no Update";
    recorder.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(recorder.updates, 3);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a.created", "a.enable", "a.start", "a.disable", "a.enable"}))
        << "Start runs once";
}

TEST_F(SceneGraphTest, DeactivatingAParentDisablesItsSubtreeParentsFirst) {
    SceneObject& parent = scenes.CreateObject("P");
    SceneObject& child = parent.CreateChild("C");
    parent.AddComponent<Recorder>(journal, "p");
    child.AddComponent<Recorder>(journal, "c");
    // Switches off the child's own flag first, so the parent's change below has nothing to tell
    // it.
    child.SetActive(false);
    journal.clear();

    parent.SetActive(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"p.disable"})) << "an inactive child hears nothing";
    // Sets only the child's own flag while its parent is inactive, so no hook runs yet. Once the
    // parent returns, p.enable comes before c.enable.
    child.SetActive(true);
    EXPECT_FALSE(child.IsActiveInHierarchy());
    parent.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"p.disable", "p.enable", "c.enable"}));
}

TEST_F(SceneGraphTest, ComponentOnAnInactiveObjectIsCreatedWhenItFirstBecomesActive) {
    SceneObject& object = scenes.CreateObject("A");
    object.SetActive(false);
    object.AddComponent<Recorder>(journal, "a");
    // Not even OnCreated has run; activating the object below runs both hooks within SetActive.
    EXPECT_TRUE(journal.empty());
    object.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.created", "a.enable"}));
}

TEST_F(SceneGraphTest, DestroyWaitsForTheEndOfTheFrameAndEmptiesReferences) {
    SceneObject& parent = scenes.CreateObject("P");
    SceneObject& child = parent.CreateChild("C");
    Recorder& recorder = child.AddComponent<Recorder>(journal, "c");
    ObjectRef<SceneObject> parentRef(parent);
    ObjectRef<Recorder> recorderRef(recorder);
    // Lets Start run before the journal is cleared, so that only the tear-down hooks remain to
    // compare.
    Frames(1);
    journal.clear();

    parent.Destroy();
    // The mark passes down to the child at once, while the objects themselves stay reachable
    // through their references.
    EXPECT_TRUE(child.IsDestroyed());
    EXPECT_TRUE(recorderRef) << "still there until the end of the frame";
    Frames(1);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(recorderRef);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.disable", "c.destroyed"}));
    EXPECT_EQ(scenes.ActiveScene().RootCount(), 0u);
}

TEST_F(SceneGraphTest, ObjectCanDestroyItselfAtOnceFromItsOwnUpdate) {
    SceneObject& object = scenes.CreateObject("A");
    Recorder& recorder = object.AddComponent<Recorder>(journal, "a");
    // The object goes away while its component's Update is still on the call stack, so the lambda
    // must not use self after this call. The frames that follow show that the lists cope with the
    // missing component.
    recorder.onUpdate = [](Recorder& self) { self.Object().DestroyImmediate(); };
    ObjectRef<SceneObject> ref(object);
    Frames(3);
    EXPECT_FALSE(ref);
    EXPECT_EQ(journal.back(), "a.destroyed");
}

TEST_F(SceneGraphTest, ScenesLoadOnALaterFrameAndSingleLoadsKeepOnlyPersistentObjects) {
    std::vector<std::string> built;
    // The builder is stored here and runs when the scene loads. The order of registration gives
    // the build index: Start is 0 and Game is 1.
    scenes.AddBuildScene("Start", [&](Scene& scene) {
        SceneObject& keeper = scenes.CreateObject("Keeper", scene);
        keeper.AddComponent<Recorder>(journal, "keeper");
        scenes.CreateObject("Local", scene);
        // Unlike AddComponent in a finished scene, which runs OnCreated at once, hooks are held
        // back here until the builder has returned.
        EXPECT_TRUE(journal.empty()) << "hooks wait until the scene is built";
        built.push_back("Start");
    });
    scenes.AddBuildScene("Game", [&](Scene&) { built.push_back("Game"); });

    AsyncOperation load = scenes.LoadSceneAsync(0);
    EXPECT_FALSE(load.IsDone());
    // Between request and load the scene can already be looked up, but it holds nothing loaded
    // until the next frame.
    EXPECT_TRUE(scenes.GetSceneByBuildIndex(0).IsValid());
    EXPECT_FALSE(scenes.GetSceneByBuildIndex(0).IsLoaded());
    Frames(1);
    ASSERT_TRUE(load.Succeeded());
    EXPECT_EQ(journal, (std::vector<std::string>{"keeper.created", "keeper.enable", "keeper.start"}));
    // Moves Keeper to the persistent scene, so the single load of Game, which removes Start and
    // Local, leaves it in place. It has to happen after the load has succeeded, as FindObject's
    // result is dereferenced.
    scenes.DontDestroyOnLoad(*scenes.FindObject("Keeper"));

    scenes.LoadSceneAsync("Game");
    Frames(1);
    EXPECT_EQ(built, (std::vector<std::string>{"Start", "Game"}));
    EXPECT_FALSE(scenes.GetSceneByName("Start").IsValid());
    EXPECT_EQ(scenes.FindObject("Local"), nullptr);
    ASSERT_NE(scenes.FindObject("Keeper"), nullptr);
    EXPECT_TRUE(scenes.FindObject("Keeper")->GetScene().IsPersistent());
    EXPECT_EQ(scenes.ActiveScene().Name(), "Game");
}

TEST_F(SceneGraphTest, BadSceneRequestsFailOnTheNextFrameWithALogLine) {
    // A scene without a builder is valid and loads empty.
    scenes.AddBuildScene("Only", nullptr);
    scenes.LoadSceneAsync(0);
    Frames(1);

    struct Case {
        const char* what;
        AsyncOperation operation;
    };
    // Keeps each operation with its label, so the same five can be checked before and after the
    // frame.
    std::vector<Case> cases;
    cases.push_back({"unknown name", scenes.LoadSceneAsync("Nowhere")});
    cases.push_back({"index past the list", scenes.LoadSceneAsync(7)});
    // The only loaded scene may not be unloaded; the last check confirms that it is still there.
    cases.push_back({"last loaded scene", scenes.UnloadSceneAsync(0)});
    cases.push_back({"scene not loaded", scenes.UnloadSceneAsync("Nowhere")});
    cases.push_back({"persistent scene", scenes.UnloadSceneAsync(scenes.PersistentScene())});
    for (auto& c : cases) {
        EXPECT_FALSE(c.operation.IsDone()) << c.what << ": never within the call";
    }
    Frames(1);
    for (auto& c : cases) {
        EXPECT_TRUE(c.operation.IsDone()) << c.what;
        EXPECT_FALSE(c.operation.Succeeded()) << c.what;
    }
    // One error for each of the five refused requests.
    EXPECT_EQ(log.Count(LogSeverity::Error), cases.size());
    EXPECT_TRUE(scenes.GetSceneByBuildIndex(0).IsLoaded());
}

TEST_F(SceneGraphTest, AdditiveLoadAndUnloadDestroyOnlyThatScenesObjects) {
    scenes.AddBuildScene("Start", [&](Scene& scene) {
        // The scene being built is passed on explicitly, so the object belongs to it and goes when
        // it is unloaded.
        scenes.CreateObject("StartThing", scene).AddComponent<Recorder>(journal, "start");
    });
    scenes.AddBuildScene("Game", [&](Scene& scene) { scenes.CreateObject("GameThing", scene); });
    scenes.LoadSceneAsync(0);
    Frames(1);
    // Additive keeps Start loaded beside Game, hence the count of 2.
    scenes.LoadSceneAsync(1, LoadSceneMode::Additive);
    Frames(1);
    EXPECT_EQ(scenes.SceneCount(), 2);

    std::vector<std::string> unloaded;
    // The handle stays in a local so the subscription lasts through the unload. The listener must
    // hear of Start alone.
    auto subscription =
        scenes.EventSceneUnloaded.Subscribe([&](Scene scene) { unloaded.push_back(scene.Name()); });
    AsyncOperation unload = scenes.UnloadSceneAsync(0);
    Frames(1);
    EXPECT_TRUE(unload.Succeeded());
    EXPECT_EQ(unloaded, (std::vector<std::string>{"Start"}));
    EXPECT_EQ(scenes.FindObject("StartThing"), nullptr);
    EXPECT_NE(scenes.FindObject("GameThing"), nullptr);
    EXPECT_EQ(journal.back(), "start.destroyed");
    EXPECT_EQ(scenes.ActiveScene().Name(), "Game");
}

TEST_F(SceneGraphTest, OnlyTickingComponentsAreListedAndRoutinesEndWithTheirComponent) {
    // A hundred components without an update interface must leave the update list at 1, the
    // Recorder.
    for (int i = 0; i < 100; ++i) {
        scenes.CreateObject("Idle").AddComponent<Idle>();
    }
    Recorder& busy = scenes.CreateObject("Busy").AddComponent<Recorder>(journal, "busy");
    Frames(2);
    EXPECT_EQ(scenes.UpdateListSize(), 1u);

    int steps = 0;
    // The counter is a parameter and not a capture: the coroutine keeps its parameters in its own
    // frame, but the lambda object with its captures is gone after this statement. The reference
    // stays valid because steps lives in the test.
    RoutineHandle handle = busy.StartRoutine([](int& counter) -> Routine {
        while (true) {
            ++counter;
            co_await WaitFrame{};
        }
    }(steps));
    Frames(2);
    // The routine runs up to its first wait inside StartRoutine, giving 1, and each of the two
    // frames adds one more.
    EXPECT_EQ(steps, 3);
    // Deactivating the object ends the routine for good, so the two further frames leave the count
    // at 3.
    busy.Object().SetActive(false);
    EXPECT_FALSE(handle.IsRunning());
    Frames(2);
    EXPECT_EQ(steps, 3);
}

// A ticking base and a subclass whose hooks call the base's, as subclasses of game components do.
class Mid : public Component, public IUpdate, public ILateUpdate {
public:
    int midUpdates = 0;
    int midLateUpdates = 0;

protected:
    void Update() override { ++midUpdates; }
    void LateUpdate() override { ++midLateUpdates; }
};

// Names no update interface itself; it is listed through the ones Mid opted into, and its
// LateUpdate is Mid's.
class Leaf : public Mid {
public:
    int leafUpdates = 0;

protected:
    void Update() override {
        ++leafUpdates;
        // Mid's counter rises only through this call, so equal counts of 5 show that one frame
        // makes one call and not two.
        Mid::Update();
    }
};

// Opts into nothing but still overrides nothing: no per-frame cost, no calls.
class Plain : public Component {};

TEST_F(SceneGraphTest, SubclassCallingItsBaseHookKeepsTicking) {
    Leaf& leaf = scenes.CreateObject("Leaf").AddComponent<Leaf>();
    scenes.CreateObject("Plain").AddComponent<Plain>();
    Frames(5);
    EXPECT_EQ(leaf.leafUpdates, 5);
    EXPECT_EQ(leaf.midUpdates, 5);
    EXPECT_EQ(leaf.midLateUpdates, 5);
    EXPECT_EQ(scenes.UpdateListSize(), 1u) << "only the component that opted in is listed";

    leaf.SetEnabled(false);
    Frames(2);
    leaf.SetEnabled(true);
    Frames(3);
    // 5 frames, then 2 while disabled that add nothing, then 3 more: 8.
    EXPECT_EQ(leaf.leafUpdates, 8);
    EXPECT_EQ(leaf.midLateUpdates, 8);
}

TEST_F(SceneGraphTest, StateFollowsTheLifecycle) {
    SceneObject& object = scenes.CreateObject("A");
    object.SetActive(false);
    Recorder& recorder = object.AddComponent<Recorder>(journal, "a");
    // Attached means that no hook has run yet. From here the state goes to Enabled on activation,
    // Started after a frame, Sleeping when disabled, and straight back to Started when enabled
    // again.
    EXPECT_EQ(recorder.State(), ComponentState::Attached);
    object.SetActive(true);
    EXPECT_EQ(recorder.State(), ComponentState::Enabled);
    EXPECT_TRUE(recorder.IsActiveAndEnabled());
    Frames(1);
    EXPECT_EQ(recorder.State(), ComponentState::Started);
    recorder.SetEnabled(false);
    EXPECT_EQ(recorder.State(), ComponentState::Sleeping);
    EXPECT_FALSE(recorder.IsActiveAndEnabled());
    recorder.SetEnabled(true);
    EXPECT_EQ(recorder.State(), ComponentState::Started) << "started once, it does not start again";
    Frames(1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.start"), 1);

    // Disabled again before its first Start, a fresh component starts once when enabled.
    Recorder& late = scenes.CreateObject("B").AddComponent<Recorder>(journal, "b");
    late.SetEnabled(false);
    // A component that has not started falls back to Created and not to Sleeping, so that Start
    // still runs when it is enabled.
    EXPECT_EQ(late.State(), ComponentState::Created);
    late.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "b.start"), 1);

    // Shares ownership, so the component can still be read after the frame that destroys it; the
    // plain reference would give no such guarantee.
    const std::shared_ptr<Component> keep = recorder.shared_from_this();
    recorder.Destroy();
    EXPECT_TRUE(recorder.IsDestroyed());
    EXPECT_EQ(recorder.State(), ComponentState::Started) << "it works on until the end of the frame";
    Frames(1);
    EXPECT_EQ(keep->State(), ComponentState::Destroyed);
}

TEST_F(SceneGraphTest, TornDownComponentsLeaveThePerFrameListsWithTheirFrame) {
    std::vector<SceneObject*> busy;
    for (int i = 0; i < 3; ++i) {
        busy.push_back(&scenes.CreateObject("Busy"));
        busy.back()->AddComponent<Recorder>(journal, "busy");
    }
    Frames(2);
    ASSERT_EQ(scenes.UpdateListSize(), 3u);
    Frames(5);
    EXPECT_EQ(scenes.UpdateListSize(), 3u) << "frames that destroy nothing keep the lists";
    // Two ways off the list: destroying the whole object, and destroying just the component. Of
    // three entries one remains.
    busy[1]->Destroy();
    busy[2]->GetComponent<Recorder>()->Destroy();
    Frames(1);
    EXPECT_EQ(scenes.UpdateListSize(), 1u) << "gone by the end of the frame that destroyed them";
}

TEST_F(SceneGraphTest, ReparentingKeepsTheWorldPoseUnlessAskedNotTo) {
    SceneObject& parent = scenes.CreateObject("P");
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetLocalEulerAngles({0, 90, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    SceneObject& child = scenes.CreateObject("C");
    child.GetTransform().SetPosition({10, 0, 4});

    // Keeps the world pose by default. The child sits 4 units from a parent scaled by 2, so its
    // local offset has length 2, and the squared length checked below is 4. Length is tested
    // because the parent's 90° turn moves the offset to another local axis. Local scale becomes
    // 0.5 to keep the world scale at 1.
    ASSERT_TRUE(child.SetParent(&parent));
    const Vector3 world = child.GetTransform().Position();
    EXPECT_NEAR(world.x, 10, 1e-4);
    EXPECT_NEAR(world.z, 4, 1e-4);
    EXPECT_NEAR(child.GetTransform().LocalScale().x, 0.5f, 1e-5);
    const Vector3 local = child.GetTransform().LocalPosition();
    EXPECT_NEAR(local.x * local.x + local.y * local.y + local.z * local.z, 4.0f, 1e-3) << "4 units / scale 2";

    SceneObject& other = scenes.CreateObject("O");
    other.GetTransform().SetLocalPosition({1, 2, 3});
    // With false the local position is kept instead: y stays 2, which the parent's scale of 2
    // makes 4 in the world.
    ASSERT_TRUE(other.SetParent(&parent, false));
    EXPECT_EQ(other.GetTransform().LocalPosition().y, 2);
    // Accepting this would close a loop in the hierarchy, so it returns false and logs the one
    // error counted below.
    EXPECT_FALSE(parent.SetParent(&other)) << "a parent cannot go under its own child";
    EXPECT_EQ(log.Count(LogSeverity::Error), 1u);
}

}  // namespace
}  // namespace tidora
