/*
 * Exercises two scene components: a base that keeps one manager per class, and one that keeps its
 * object alive across scene loads. The fixture registers two scenes, one holding these components
 * at different depths and one empty, so that switching to the empty scene shows what survives. A
 * manager claims its place while it is being added, whereas the keep-alive component acts only
 * when it starts, so tests of the latter must let a frame pass.
 */
#include <gtest/gtest.h>

#include "core/utils/DontDestroyOnLoadComponent.h"
#include "core/utils/RootSingletonManager.h"
#include "platform/scene/ObjectRef.h"
#include "platform/scene/SceneManager.h"
#include "support/TestEngine.h"

namespace tidora {
namespace {

// Counts the hooks it gets, so a test can tell which copy ran what.
class ProbeManager : public RootSingletonManager<ProbeManager> {
public:
    int singletonCreated = 0;
    int enabled = 0;
    int started = 0;

protected:
    void OnSingletonCreated() override { ++singletonCreated; }
    void OnEnable() override { ++enabled; }
    void Start() override { ++started; }
};

class OtherManager : public RootSingletonManager<OtherManager> {};

// A start scene with the manager on a nested object, and an empty game scene.
class SceneUtilsTest : public test::EngineTest {
protected:
    SceneUtilsTest() {
        // Only stores the builder; the objects appear when a test loads the scene.
        scenes.AddBuildScene("Start", [this](Scene& scene) {
            SceneObject& holder = scenes.CreateObject("Holder", scene);
            // The manager sits on a child on purpose: it has to leave its parent to become a root,
            // and it would go down with "Holder" otherwise.
            holder.CreateChild("Services").AddComponent<ProbeManager>();
            scenes.CreateObject("Kept", scene).AddComponent<DontDestroyOnLoadComponent>();
            scenes.CreateObject("Box", scene)
                .CreateChild("Keeper")
                .AddComponent<DontDestroyOnLoadComponent>();
        });
        scenes.AddBuildScene("Game", [](Scene&) {});
    }

    // Returns void because the fatal assertions inside leave the function without a value.
    void Load(const char* name) {
        AsyncOperation load = scenes.LoadSceneAsync(name);
        ASSERT_TRUE(loop.RunUntil([&] { return load.IsDone(); }, 10));
        ASSERT_TRUE(load.Succeeded());
        Frames(1);  // let Start run
    }
};

TEST_F(SceneUtilsTest, FirstManagerBecomesARootNamedAfterItsClassAndSurvivesSceneLoads) {
    Load("Start");
    ProbeManager* instance = ProbeManager::Instance();
    ASSERT_NE(instance, nullptr);
    SceneObject& object = instance->Object();
    // The object was created as "Services", so both its name and its place in the tree have
    // changed.
    EXPECT_EQ(object.Name(), "ProbeManager");
    EXPECT_EQ(object.Parent(), nullptr);
    EXPECT_TRUE(object.GetScene().IsPersistent());
    EXPECT_EQ(instance->singletonCreated, 1);

    Load("Game");
    EXPECT_EQ(ProbeManager::Instance(), instance);
    // "Holder" is the control: it stayed in the unloaded scene and went with it, while its former
    // child lives on.
    EXPECT_EQ(scenes.FindObject("Holder"), nullptr);
    EXPECT_NE(scenes.FindObject("ProbeManager"), nullptr);
    // Start ran once in the first scene, and moving to another scene does not run it again.
    EXPECT_EQ(instance->started, 1);
}

TEST_F(SceneUtilsTest, ASecondManagerDestroysItsObjectAtOnce) {
    Load("Start");
    ProbeManager* first = ProbeManager::Instance();
    ASSERT_NE(first, nullptr);

    SceneObject& second = scenes.CreateObject("Second");
    // Taken before the component is added, because the object is destroyed during that call and
    // the plain reference can no longer be used to ask about it.
    ObjectRef<SceneObject> secondRef(second);
    second.CreateChild("Child");
    ProbeManager& duplicate = second.AddComponent<ProbeManager>();
    EXPECT_FALSE(secondRef);  // torn down inside AddComponent, not at the end of the frame
    // The copy is turned away before either hook runs, so work placed in these hooks happens only
    // for the accepted instance.
    EXPECT_EQ(duplicate.singletonCreated, 0);
    EXPECT_EQ(duplicate.enabled, 0);

    // Gives deferred work a chance to run, to show that nothing of the copy remains and that the
    // first instance was not disturbed.
    Frames(2);
    EXPECT_EQ(ProbeManager::Instance(), first);
    EXPECT_EQ(first->Object().Name(), "ProbeManager");
    EXPECT_EQ(scenes.FindObject("Second"), nullptr);
    EXPECT_EQ(scenes.FindObject("Child"), nullptr);
}

TEST_F(SceneUtilsTest, AfterTheInstanceIsGoneTheNextOneTakesOver) {
    SceneObject& first = scenes.CreateObject("First");
    first.AddComponent<ProbeManager>();
    ProbeManager* instance = ProbeManager::Instance();
    ASSERT_NE(instance, nullptr);

    first.DestroyImmediate();
    // The instance is cleared within the destroying call, with no frame in between. A stale
    // pointer here would make the next manager look like a duplicate.
    EXPECT_EQ(ProbeManager::Instance(), nullptr);

    ProbeManager& next = scenes.CreateObject("Next").AddComponent<ProbeManager>();
    EXPECT_EQ(ProbeManager::Instance(), &next);
    EXPECT_EQ(next.Object().Name(), "ProbeManager");

    // Each class has its own instance.
    OtherManager& other = scenes.CreateObject("Other").AddComponent<OtherManager>();
    EXPECT_EQ(OtherManager::Instance(), &other);
    EXPECT_EQ(other.Object().Name(), "OtherManager");
    EXPECT_EQ(ProbeManager::Instance(), &next);
}

TEST_F(SceneUtilsTest, KeepAliveObjectsMoveToThePersistentSceneWhenTheyStart) {
    Load("Start");
    SceneObject* kept = scenes.FindObject("Kept");
    SceneObject* box = scenes.FindObject("Box");
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(kept->GetScene().IsPersistent());
    // A component on a child keeps the child's root.
    EXPECT_TRUE(box->GetScene().IsPersistent());
    // The one warning comes from "Keeper", which sits under "Box"; "Kept" is a root already and
    // gives none.
    EXPECT_EQ(log.Count(LogSeverity::Warning, "not a root object"), 1u);

    // Created outside a scene load, so no frame has run since and the moment before Start can be
    // observed.
    SceneObject& late = scenes.CreateObject("Late");
    late.AddComponent<DontDestroyOnLoadComponent>();
    EXPECT_FALSE(late.GetScene().IsPersistent());  // not before it starts
    Frames(1);
    EXPECT_TRUE(late.GetScene().IsPersistent());

    Load("Game");
    EXPECT_NE(scenes.FindObject("Kept"), nullptr);
    // The lookup by path shows that the child is still attached: the tree moved as a whole.
    EXPECT_NE(scenes.FindObject("Box/Keeper"), nullptr);
    EXPECT_NE(scenes.FindObject("Late"), nullptr);
    EXPECT_EQ(scenes.FindObject("Holder"), nullptr);
}

}  // namespace
}  // namespace tidora
