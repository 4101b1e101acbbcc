/*
 * Checks that a template file becomes a live object tree, alone or as part of a scene.
 * ObjectTemplate reads JSON once, and each Instantiate call builds a separate tree in which
 * components are created, injected, given their fields and references, and only then have their
 * hooks run. Errors in the content are logged with file and JSON path while the rest of the tree
 * is still built; a text that cannot be read as a template gives null. SceneFile takes the same
 * kind of content through the build list and an asynchronous scene load.
 */
#include <gtest/gtest.h>

#include "ContentTestSupport.h"
#include "platform/content/ObjectTemplate.h"
#include "platform/content/SceneFile.h"

namespace tidora::content_test {
namespace {

class ObjectTemplateTest : public ContentTest {
protected:
    std::shared_ptr<ObjectTemplate> shelf = ObjectTemplate::Load(Fixtures() / "templates/Shelf.json");
};

TEST_F(ObjectTemplateTest, EachInstanceIsWholeAndItsReferencesStayInside) {
    ASSERT_TRUE(shelf);
    SceneObject& left = scenes.CreateObject("Left");
    SceneObject& right = scenes.CreateObject("Right");
    // Both trees come from one template, under different parents, so anything shared between
    // instances would show in the checks below.
    SceneObject* a = shelf->Instantiate(types.Content(), scenes, &left, container);
    SceneObject* b = shelf->Instantiate(types.Content(), scenes, &right, container);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(Errors(), 0u);

    // Each root is compared with objects found beneath itself. If b's holder pointed at a's lid,
    // the second round would fail.
    for (auto [root, parent] : {std::pair{a, &left}, std::pair{b, &right}}) {
        EXPECT_EQ(root->Parent(), parent);
        EXPECT_TRUE(root->IsActiveInHierarchy());
        EXPECT_EQ(root->GetTransform().LocalPosition(), Vector3(1, 2, 3));
        SceneObject* lid = root->FindChild("Lid");
        SceneObject* inner = root->FindChild("Box/Inner");
        ASSERT_TRUE(lid && inner);
        EXPECT_FALSE(lid->IsActiveSelf());
        EXPECT_EQ(lid->Tag(), "Lid");
        EXPECT_EQ(lid->Layer(), 5);
        EXPECT_EQ(root->FindChild("Box")->GetTransform().LocalScale(), Vector3(2, 2, 2));

        Holder* holder = root->GetComponent<Holder>();
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(holder->m_label, "top shelf");
        EXPECT_EQ(holder->m_offset, Vector3(0.5f, 0, -1));
        EXPECT_EQ(holder->m_capacity, 4);  // not in the file: the default
        EXPECT_EQ(holder->m_sprite.Text(), "33333333333333333333333333333333");
        EXPECT_EQ(holder->m_lid.Get(), lid);
        EXPECT_EQ(holder->m_counter.Get(), root->GetComponent<Counter>());
        // The two counters hold 7 and 3, which tells the one on the root from the one in Box/Inner
        // and shows that a reference found the object it names and not just the first counter.
        EXPECT_EQ(holder->m_counter->m_count, 7);
        ASSERT_EQ(holder->m_innerCounter.Get(), inner->GetComponent<Counter>());
        EXPECT_EQ(holder->m_innerCounter->m_count, 3);
        // Switched off by the file. A disabled component can still be the target of a reference.
        EXPECT_FALSE(holder->m_innerCounter->IsEnabled());
    }
}

TEST_F(ObjectTemplateTest, ComponentsAreInjectedAndWiredBeforeTheirHooks) {
    ASSERT_TRUE(shelf);
    SceneObject* root = shelf->Instantiate(types.Content(), scenes, nullptr, container);
    ASSERT_NE(root, nullptr);
    Holder* holder = root->GetComponent<Holder>();
    EXPECT_TRUE(holder->injectedBeforeCreated);
    // Becomes true only if the lid and the counter were already set when OnCreated ran.
    EXPECT_TRUE(holder->referencesBeforeCreated);
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"Shelf.inject", "Shelf.created"}));

    // Under an inactive parent the hooks wait for its activation; injection does not.
    SceneObject& hidden = scenes.CreateObject("Hidden");
    hidden.SetActive(false);
    // Drops the lines of the first instance, so that the next checks see those of the second
    // alone.
    journal->lines.clear();
    shelf->Instantiate(types.Content(), scenes, &hidden, container);
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"Shelf.inject"}));
    hidden.SetActive(true);
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"Shelf.inject", "Shelf.created"}));
}

// A holder on the root with the given fields, beside a child "Lid".
std::string HolderTemplate(const std::string& components) {
    // The argument goes unchanged between the brackets of the array, so it may be one JSON object
    // or several with commas between them. The first one is $.root.components[0] in the paths
    // expected below.
    return R"({"root": {"name": "Root", "children": [{"name": "Lid"}], "components": [)" + components + "]}}";
}

TEST_F(ObjectTemplateTest, AReferenceListNamesComponentsInTheFilesOrder) {
    // Paths start at the root's own name, as in "Root/B". Two entries leave out "component", so
    // the counter must be found from the type of the list; the middle one names it.
    const std::string text = R"({"root": {"name": "Root", "components": [
        {"type": "Tests.Content.Holder", "fields": {"m_counters": [
          {"$ref": "Root/B"}, {"$ref": "Root/A", "component": "Tests.Content.Counter"}, {"$ref": "Root/B"}]}}],
      "children": [
        {"name": "A", "components": [{"type": "Tests.Content.Counter", "fields": {"m_count": 1}}]},
        {"name": "B", "components": [{"type": "Tests.Content.Counter", "fields": {"m_count": 2}}]}]}})";
    std::shared_ptr<ObjectTemplate> parsed = ObjectTemplate::Parse(text, "list.json");
    ASSERT_TRUE(parsed);
    SceneObject* root = parsed->Instantiate(types.Content(), scenes, nullptr, container);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(Errors(), 0u);
    std::vector<int> counts;
    for (const ObjectRef<Counter>& counter : root->GetComponent<Holder>()->m_counters) {
        counts.push_back(counter->m_count);
    }
    // B, A, B with counts of 2 and 1 gives 2, 1, 2: the order is that of the list, not of the
    // children, and a repeated entry is kept.
    EXPECT_EQ(counts, (std::vector<int>{2, 1, 2}));
}

TEST_F(ObjectTemplateTest, ContentErrorsAreLoggedWithFileAndPathAndTheRestIsBuilt) {
    struct Case {
        const char* what;
        std::string text;
        std::string path;     // where the error is reported
        std::string message;  // part of the error line
        // Looks at what was built in spite of the error.
        std::function<void(SceneObject&)> check;
    };
    // The default label is "unnamed", so reading "kept" proves that the good field was applied
    // although its neighbour was rejected.
    const auto labelKept = [](SceneObject& root) {
        ASSERT_NE(root.GetComponent<Holder>(), nullptr);
        EXPECT_EQ(root.GetComponent<Holder>()->m_label, "kept");
    };
    // Each text is readable JSON with a root and has one mistake, so that one error line can be
    // matched to one cause. The mistakes run from types through fields and references to members
    // of the node itself.
    const std::vector<Case> cases{
        {"unknown type",
         HolderTemplate(R"({"type": "Tests.Content.Nope"}, {"type": "Tests.Content.Counter"})"),
         "$.root.components[0].type", "unknown component type 'Tests.Content.Nope'",
         [](SceneObject& root) { EXPECT_NE(root.GetComponent<Counter>(), nullptr); }},
        {"record type that is no component", HolderTemplate(R"({"type": "Tests.Content.Tuning"})"),
         "$.root.components[0].type", "not a component type",
         [](SceneObject& root) { EXPECT_EQ(root.ComponentCount(), 0u); }},
        {"unknown field",
         HolderTemplate(R"({"type": "Tests.Content.Holder", "fields": {"m_nope": 1, "m_label": "kept"}})"),
         "$.root.components[0].fields.m_nope", "has no member 'm_nope'", labelKept},
        {"wrong value kind",
         HolderTemplate(
             R"({"type": "Tests.Content.Holder", "fields": {"m_capacity": "many", "m_label": "kept"}})"),
         "$.root.components[0].fields.m_capacity", "",
         [&](SceneObject& root) {
             labelKept(root);
             // A value of the wrong kind leaves the member as it was built, here the default of 4.
             EXPECT_EQ(root.GetComponent<Holder>()->m_capacity, 4);
         }},
        {"reference that is no reference",
         HolderTemplate(R"({"type": "Tests.Content.Holder", "fields": {"m_lid": "Lid", "m_label": "kept"}})"),
         "$.root.components[0].fields.m_lid", "expected an object reference", labelKept},
        {"dangling object reference",
         HolderTemplate(
             R"({"type": "Tests.Content.Holder", "fields": {"m_lid": {"$ref": "Root/Missing"}, "m_label": "kept"}})"),
         "$.root.components[0].fields.m_lid", "dangling reference: no object 'Root/Missing'",
         [&](SceneObject& root) {
             labelKept(root);
             // A reference that finds no target stays empty; it does not fall back to some other
             // object.
             EXPECT_FALSE(root.GetComponent<Holder>()->m_lid);
         }},
        {"dangling component reference",
         HolderTemplate(
             R"({"type": "Tests.Content.Holder", "fields": {"m_counter": {"$ref": "Root/Lid", "component": "Tests.Content.Counter"}, "m_label": "kept"}})"),
         "$.root.components[0].fields.m_counter", "has no component 'Tests.Content.Counter'", labelKept},
        {"reference list that is no list",
         HolderTemplate(
             R"({"type": "Tests.Content.Holder", "fields": {"m_counters": {"$ref": "Root"}, "m_label": "kept"}})"),
         "$.root.components[0].fields.m_counters", "expected a list of object references", labelKept},
        {"list entry that is no reference",
         HolderTemplate(
             R"({"type": "Tests.Content.Counter"}, {"type": "Tests.Content.Holder", "fields": {"m_counters": [{"$ref": "Root"}, 3], "m_label": "kept"}})"),
         "$.root.components[1].fields.m_counters[1]", "expected an object reference",
         [&](SceneObject& root) {
             labelKept(root);
             EXPECT_EQ(root.GetComponent<Holder>()->m_counters.size(), 1u) << "the good entry is kept";
         }},
        {"malformed asset key",
         HolderTemplate(
             R"({"type": "Tests.Content.Holder", "fields": {"m_sprite": {"$asset": "xyz"}, "m_label": "kept"}})"),
         "$.root.components[0].fields.m_sprite", "'xyz' is not an asset key", labelKept},
        {"unknown node member", R"({"root": {"name": "Root", "colour": 3}})", "$.root.colour",
         "unknown member 'colour'", [](SceneObject& root) { EXPECT_EQ(root.Name(), "Root"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        std::shared_ptr<ObjectTemplate> parsed = ObjectTemplate::Parse(c.text, "case.json");
        // None of these mistakes prevents the template from being made, unlike the unreadable
        // texts in the next test.
        ASSERT_TRUE(parsed);
        SceneObject* root = parsed->Instantiate(types.Content(), scenes, nullptr, container);
        ASSERT_NE(root, nullptr);
        // The total is counted as well as the line itself, so a mistake that is reported twice, or
        // that causes a second error elsewhere, fails the case.
        EXPECT_EQ(log.Count(LogSeverity::Error), 1u);
        EXPECT_EQ(log.Count(LogSeverity::Error, "Content error in case.json at " + c.path + ": "), 1u)
            << (log.Lines().empty() ? "" : log.Lines().front().text);
        EXPECT_EQ(log.Count(LogSeverity::Error, c.message), 1u);
        c.check(*root);
    }
}

TEST_F(ObjectTemplateTest, UnreadableTemplatesAreLoggedWithTheirFileAndGiveNothing) {
    // A text cut off in the middle has no usable structure, so the error is placed at the top, $.
    EXPECT_EQ(ObjectTemplate::Parse(R"({"root": {"name": )", "cut.json"), nullptr);
    EXPECT_EQ(log.Count(LogSeverity::Error, "Content error in cut.json at $: malformed JSON"), 1u);
    // Valid JSON this time, so the error can name the member that is needed, $.root.
    EXPECT_EQ(ObjectTemplate::Parse(R"({"objects": []})", "rootless.json"), nullptr);
    EXPECT_EQ(log.Count(LogSeverity::Error, "Content error in rootless.json at $.root"), 1u);
    // A missing file is reported by its full path and not as a content error, since there is no
    // content to point into.
    EXPECT_EQ(ObjectTemplate::Load(Fixtures() / "templates/Gone.json"), nullptr);
    EXPECT_EQ(log.Count(LogSeverity::Error,
                        "Content file not found: " + (Fixtures() / "templates/Gone.json").string()),
              1u);
}

TEST_F(ObjectTemplateTest, SceneFilesBuildInjectedScenesAtTheirBuildIndex) {
    std::shared_ptr<const SceneFile> game = SceneFile::Load(Fixtures() / "scenes/Game.json");
    ASSERT_TRUE(game);
    // The container goes along with the list because the objects are made later, during the scene
    // load, and must be injected then. As the first scene listed, "Game" gets index 0.
    AddScenesToBuildList(scenes, {game}, types.Content(), &container);
    EXPECT_EQ(scenes.BuildIndexOf("Game"), 0);

    scenes.LoadSceneAsync("Game");
    // The asynchronous load needs frames to finish; the scene is looked up only after them.
    Frames(2);
    Scene scene = scenes.GetSceneByName("Game");
    ASSERT_TRUE(scene.IsLoaded());
    Holder* holder = scene.Find("Level")->GetComponent<Holder>();
    ASSERT_NE(holder, nullptr);
    // The holder sits on Level while its lid and counter are under Hud, so references in a scene
    // file may cross from one object to another.
    EXPECT_EQ(holder->m_lid.Get(), scene.Find("Hud/Lid"));
    EXPECT_EQ(holder->m_counter.Get(), scene.Find("Hud")->GetComponent<Counter>());
    EXPECT_TRUE(holder->injectedBeforeCreated);
    EXPECT_TRUE(holder->referencesBeforeCreated);
    EXPECT_EQ(Errors(), 0u);
}

}  // namespace
}  // namespace tidora::content_test
