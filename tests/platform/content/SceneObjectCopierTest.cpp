/*
 * Checks copying a live object tree with SceneObjectCopier. A subtree is built from the shelf
 * template and changed at run time, then copied; the copy must match in structure, flags and
 * registered fields, while references into the subtree are turned to the copied objects and
 * references out of it stay as they are. As with templates, the copy is injected and wired before
 * its hooks run, and those wait while the parent is inactive.
 */
#include <gtest/gtest.h>

#include "ContentTestSupport.h"
#include "platform/content/ObjectTemplate.h"
#include "platform/content/SceneObjectCopier.h"

namespace tidora::content_test {
namespace {

// Run-time state that no field describes: how far it has run.
class Stopwatch : public Component {
public:
    // The limit and the tuning are registered as fields below, but elapsed is not: it reaches a
    // copy only through ContinueFrom.
    float m_limit = 10;
    std::shared_ptr<Tuning> m_tuning;
    float elapsed = 0;
    void ContinueFrom(const Stopwatch& original) { elapsed = original.elapsed; }
};

// A component of no registered type.
class Unlisted : public Component {};

class SceneObjectCopierTest : public ContentTest {
protected:
    // The copier member already exists when this body runs, so it must see types that are added
    // after it was made.
    SceneObjectCopierTest() {
        types.registry.Register<Stopwatch>("Tests.Content.Stopwatch", "Tests")
            .Field("m_limit", &Stopwatch::m_limit)
            .Field("m_tuning", &Stopwatch::m_tuning);
        types.components.Add<Stopwatch>(types.registry).ContinuesFrom(&Stopwatch::ContinueFrom);
    }

    SceneObjectCopier copier{types.Content()};
    std::shared_ptr<ObjectTemplate> shelf = ObjectTemplate::Load(Fixtures() / "templates/Shelf.json");
};

TEST_F(SceneObjectCopierTest, ACopyHasEveryComponentWithItsFieldsAndReferencesInsideItPointToTheCopy) {
    ASSERT_TRUE(shelf);
    SceneObject& outside = scenes.CreateObject("Outside");
    Counter& outsideCounter = outside.AddComponent<Counter>();
    SceneObject* original = shelf->Instantiate(types.Content(), scenes, nullptr, container);
    ASSERT_NE(original, nullptr);
    // A second holder, deeper down, pointing out of the subtree and into it.
    Holder& deep = original->FindChild("Box")->AddComponent<Holder>();
    deep.m_lid = ObjectRef<SceneObject>(&outside);
    deep.m_counter = ObjectRef<Counter>(&outsideCounter);
    deep.m_innerCounter = ObjectRef<Counter>(original->FindChild("Box/Inner")->GetComponent<Counter>());
    deep.AddCounter(*original->FindChild("Box/Inner")->GetComponent<Counter>());
    deep.AddCounter(outsideCounter);
    Stopwatch& watch = original->FindChild("Lid")->AddComponent<Stopwatch>();
    watch.m_limit = 3;
    watch.m_tuning = std::make_shared<Tuning>();
    watch.m_tuning->m_title = "tight";
    watch.elapsed = 1.5f;
    // No field can be read from a type that is not registered, so this component is left out of
    // the copy with a single warning.
    original->AddComponent<Unlisted>();
    // Removes the lines written while the original was built, leaving only those of the copy.
    journal->lines.clear();

    SceneObject& copy = copier.Copy(*original, nullptr, &container);
    EXPECT_NE(&copy, original);
    EXPECT_EQ(copy.Name(), "Shelf");
    EXPECT_EQ(copy.GetTransform().LocalPosition(), Vector3(1, 2, 3));
    SceneObject* lid = copy.FindChild("Lid");
    SceneObject* box = copy.FindChild("Box");
    SceneObject* inner = copy.FindChild("Box/Inner");
    ASSERT_TRUE(lid && box && inner);
    EXPECT_FALSE(lid->IsActiveSelf());
    EXPECT_EQ(lid->Tag(), "Lid");
    EXPECT_EQ(lid->Layer(), 5);
    EXPECT_EQ(box->GetTransform().LocalScale(), Vector3(2, 2, 2));
    EXPECT_FALSE(inner->GetComponent<Counter>()->IsEnabled());
    EXPECT_EQ(inner->GetComponent<Counter>()->m_count, 3);

    const Holder* holder = copy.GetComponent<Holder>();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->m_label, "top shelf");
    EXPECT_EQ(holder->m_offset, Vector3(0.5f, 0, -1));
    EXPECT_EQ(holder->m_sprite.Text(), "33333333333333333333333333333333");
    // Compared with the copy's own lid. A plain copy of the member would still point to the
    // original's.
    EXPECT_EQ(holder->m_lid.Get(), lid);
    EXPECT_EQ(holder->m_counter.Get(), copy.GetComponent<Counter>());
    EXPECT_EQ(holder->m_innerCounter.Get(), inner->GetComponent<Counter>());
    const Holder* deepCopy = box->GetComponent<Holder>();
    ASSERT_NE(deepCopy, nullptr);
    EXPECT_EQ(deepCopy->m_lid.Get(), &outside) << "outside references are kept";
    EXPECT_EQ(deepCopy->m_counter.Get(), &outsideCounter);
    EXPECT_EQ(deepCopy->m_innerCounter.Get(), inner->GetComponent<Counter>());
    ASSERT_EQ(deepCopy->m_counters.size(), 2u) << "a list is remapped entry by entry, in order";
    EXPECT_EQ(deepCopy->m_counters[0].Get(), inner->GetComponent<Counter>());
    EXPECT_EQ(deepCopy->m_counters[1].Get(), &outsideCounter);

    const Stopwatch* watchCopy = lid->GetComponent<Stopwatch>();
    ASSERT_NE(watchCopy, nullptr);
    EXPECT_EQ(watchCopy->m_limit, 3);
    EXPECT_EQ(watchCopy->elapsed, 1.5f) << "run-time state is taken over";
    ASSERT_NE(watchCopy->m_tuning, nullptr);
    EXPECT_EQ(watchCopy->m_tuning->m_title, "tight");
    // With a shared record, a later change to the copy's tuning would reach the original too.
    EXPECT_NE(watchCopy->m_tuning, watch.m_tuning) << "a record held by pointer is the copy's own";
    EXPECT_EQ(copy.GetComponent<Unlisted>(), nullptr);
    EXPECT_EQ(log.Count(LogSeverity::Warning, "is not a registered component type"), 1u);

    // Injected and wired before the copy's hooks, which run once; the original is untouched.
    EXPECT_TRUE(holder->injectedBeforeCreated);
    EXPECT_TRUE(holder->referencesBeforeCreated);
    // Both injections come before either creation, so the whole tree is wired before the first
    // hook runs, and Shelf comes before its child Box in both rounds.
    EXPECT_EQ(journal->lines,
              (std::vector<std::string>{"Shelf.inject", "Box.inject", "Shelf.created", "Box.created"}));
    // Turning references to the copy must not write to the holder they were read from.
    EXPECT_EQ(original->GetComponent<Holder>()->m_lid.Get(), original->FindChild("Lid"));
}

TEST_F(SceneObjectCopierTest, ACopyUnderAnInactiveParentWaitsForItsHooksAndKeepsItsOwnFlag) {
    ASSERT_TRUE(shelf);
    SceneObject* original = shelf->Instantiate(types.Content(), scenes, nullptr, container);
    original->SetActive(false);
    SceneObject& copy = copier.Copy(*original, nullptr, &container);
    EXPECT_FALSE(copy.IsActiveSelf());
    // References are wired even though the copy is inactive, so it is complete before anyone
    // activates it.
    EXPECT_EQ(copy.GetComponent<Holder>()->m_lid.Get(), copy.FindChild("Lid"));

    SceneObject& hidden = scenes.CreateObject("Hidden");
    hidden.SetActive(false);
    // Active again, so that the next copy has its own flag set and is held back by its parent
    // alone.
    original->SetActive(true);
    journal->lines.clear();
    SceneObject& second = copier.Copy(*original, &hidden, &container);
    EXPECT_EQ(second.Parent(), &hidden);
    EXPECT_TRUE(second.IsActiveSelf());
    // Injected at once, but not yet created. Activating the parent below supplies the second line.
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"Shelf.inject"}));
    hidden.SetActive(true);
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"Shelf.inject", "Shelf.created"}));
}

}  // namespace
}  // namespace tidora::content_test
