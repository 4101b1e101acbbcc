/*
 * Checks templates that place other templates by asset key. A placement builds the template it
 * names, applies its overrides and then adds its own components and children, and templates may
 * nest in this way. The tests cover how references resolve on each side of that border, which file
 * each object is traced back to, and how cycles and bad placements are logged while the object
 * itself is still made. Most templates come from a TemplateLibrary filled by the fixture; the last
 * test takes them from the catalogue of an AssetSystem, which scenes can use as well.
 */
#include <gtest/gtest.h>

#include <map>

#include "ContentTestSupport.h"
#include "platform/content/AssetSystem.h"
#include "platform/content/ObjectTemplate.h"
#include "platform/content/SceneFile.h"
#include "platform/content/TemplateLibrary.h"

namespace tidora::content_test {
namespace {

// These keys also stand as text inside the JSON of this file, so a change here has to be made
// there too.
const AssetKey FRIDGE("f0000000000000000000000000000001");
const AssetKey CUP("f0000000000000000000000000000002");
// Put into the library only by the cycle test, where each of the two places the other.
const AssetKey LOOP_A("f00000000000000000000000000000a0");
const AssetKey LOOP_B("f00000000000000000000000000000b0");

// A fridge whose holder names its door; the door counts 1.
constexpr const char* FRIDGE_TEXT = R"({"root": {"name": "Fridge",
  "components": [{"type": "Tests.Content.Holder", "fields": {"m_label": "fridge", "m_lid": {"$ref": "Fridge/Door"}}}],
  "children": [{"name": "Door", "components": [{"type": "Tests.Content.Counter", "fields": {"m_count": 1}}]},
               {"name": "Shelf", "children": [{"name": "Cup", "template": {"$asset": "f0000000000000000000000000000002"}}]}]}})";
// Gives no fields, so its counter keeps the default of 0.
constexpr const char* CUP_TEXT =
    R"({"root": {"name": "Cup", "components": [{"type": "Tests.Content.Counter"}]}})";

class TemplatePlacementTest : public ContentTest {
protected:
    TemplatePlacementTest() {
        // The fridge is added before the cup it places, so a placement has to be looked up when it
        // is built and not when its template is added.
        Add(FRIDGE, FRIDGE_TEXT, "Fridge.json");
        Add(CUP, CUP_TEXT, "Cup.json");
    }

    void Add(const AssetKey& key, const std::string& text, const std::string& file) {
        library.Add(key, ObjectTemplate::Parse(text, file));
    }

    // The library comes along as a third part. The plain types.Content() has none, and with it
    // nothing can be placed, as the end of the cycle test shows.
    ContentTypes Content() { return ContentTypes{types.registry, types.components, &library}; }

    // The file name is only a label for the text: it appears in error lines and in the chain of a
    // cycle.
    SceneObject* Instantiate(const std::string& text, const std::string& file = "Level.json") {
        std::shared_ptr<ObjectTemplate> parsed = ObjectTemplate::Parse(text, file);
        return parsed ? parsed->Instantiate(Content(), scenes, nullptr, container) : nullptr;
    }

    TemplateLibrary library;
};

TEST_F(TemplatePlacementTest, APlacedTemplateIsBuiltWithItsOwnReferencesAndTheOverridesOnTop) {
    // Two placements of one fridge. The first is renamed "Left", moved, overridden and extended;
    // the second is only made inactive. An override without a path applies to the placed root
    // itself. A reference in an override is written from the root of the placing file,
    // "Level/Left/Shelf", while the fridge's own reference starts at "Fridge".
    SceneObject* level = Instantiate(R"({"root": {"name": "Level",
      "components": [{"type": "Tests.Content.Holder", "fields": {"m_lid": {"$ref": "Level/Left/Door"},
                      "m_counter": {"$ref": "Level/Left/Shelf/Cup", "component": "Tests.Content.Counter"}}}],
      "children": [
        {"name": "Left", "template": {"$asset": "f0000000000000000000000000000001"},
         "position": {"x": -2, "y": 0, "z": 0},
         "overrides": [
           {"path": "Door", "component": "Tests.Content.Counter", "enabled": false, "fields": {"m_count": 5}},
           {"path": "Shelf", "active": false, "tag": "Spare"},
           {"component": "Tests.Content.Holder", "fields": {"m_label": "left", "m_lid": {"$ref": "Level/Left/Shelf"}}}],
         "components": [{"type": "Tests.Content.Counter", "fields": {"m_count": 9}}],
         "children": [{"name": "Magnet"}]},
        {"template": {"$asset": "f0000000000000000000000000000001"}, "active": false}]}})");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(Errors(), 0u) << (log.Lines().empty() ? "" : log.Lines().front().text);

    SceneObject* left = level->FindChild("Left");
    SceneObject* right = level->FindChild("Fridge");  // no name given: the template's
    ASSERT_TRUE(left && right);
    // The placement's position wins over the template's.
    EXPECT_EQ(left->GetTransform().LocalPosition(), Vector3(-2, 0, 0));
    EXPECT_TRUE(left->IsActiveSelf());
    EXPECT_FALSE(right->IsActiveSelf());

    // Overrides reach the one placement only; the reference override replaces the template's.
    EXPECT_EQ(left->GetComponent<Holder>()->m_label, "left");
    // The fridge file points this at its door. Right, which has no override, still shows that
    // below.
    EXPECT_EQ(left->GetComponent<Holder>()->m_lid.Get(), left->FindChild("Shelf"));
    EXPECT_EQ(left->FindChild("Door")->GetComponent<Counter>()->m_count, 5);
    EXPECT_FALSE(left->FindChild("Door")->GetComponent<Counter>()->IsEnabled());
    EXPECT_FALSE(left->FindChild("Shelf")->IsActiveSelf());
    EXPECT_EQ(left->FindChild("Shelf")->Tag(), "Spare");
    EXPECT_EQ(right->GetComponent<Holder>()->m_label, "fridge");
    EXPECT_EQ(right->GetComponent<Holder>()->m_lid.Get(), right->FindChild("Door"));
    EXPECT_EQ(right->FindChild("Door")->GetComponent<Counter>()->m_count, 1);
    EXPECT_TRUE(right->FindChild("Shelf")->IsActiveSelf());

    // The placement adds its own components and children after the template's.
    ASSERT_EQ(left->ComponentCount(), 2u);
    EXPECT_EQ(left->GetComponents<Counter>().at(0)->m_count, 9);
    EXPECT_EQ(left->Children().back()->Name(), "Magnet");

    // Templates nest (the cup inside the fridge), and the placing file may point into them.
    ASSERT_NE(right->FindChild("Shelf/Cup"), nullptr);
    Holder* levelHolder = level->GetComponent<Holder>();
    // Both targets lie inside a placed template, the cup even two templates deep, so the
    // references can be resolved only after the placements are built.
    EXPECT_EQ(levelHolder->m_lid.Get(), left->FindChild("Door"));
    EXPECT_EQ(levelHolder->m_counter.Get(), left->FindChild("Shelf/Cup")->GetComponent<Counter>());

    // Every placed component was injected, and the hooks ran once the whole tree was wired.
    EXPECT_TRUE(left->GetComponent<Holder>()->injectedBeforeCreated);
    // True only if the objects from the placed templates were alive before Level's own hook ran.
    EXPECT_TRUE(levelHolder->referencesBeforeCreated);
    // Left has its new name by the time it is injected, so only the unnamed placement writes
    // "Fridge". With the rename done later there would be two such lines.
    EXPECT_EQ(std::count(journal->lines.begin(), journal->lines.end(), "Fridge.inject"), 1);  // right
    EXPECT_EQ(std::count(journal->lines.begin(), journal->lines.end(), "Left.inject"), 1);
    EXPECT_EQ(std::count(journal->lines.begin(), journal->lines.end(), "Left.created"), 1);
    EXPECT_EQ(std::count(journal->lines.begin(), journal->lines.end(), "Fridge.created"), 0);  // inactive
}

TEST_F(TemplatePlacementTest, SourcesNameTheNodeOfThisFileThatEachObjectWasBuiltFrom) {
    // The second placement has a child of its own and the same name as a child of the fridge.
    std::shared_ptr<ObjectTemplate> parsed = ObjectTemplate::Parse(R"({"root": {"name": "Level", "children": [
        {"name": "Door"},
        {"name": "Left", "template": {"$asset": "f0000000000000000000000000000001"},
         "children": [{"name": "Door"}, {"name": "Magnet", "children": [{"name": "Pin"}]}]}]}})",
                                                                   "Level.json");
    ASSERT_TRUE(parsed);
    ObjectSources sources;
    // The list is optional and filled during the build, keyed by the object made.
    SceneObject* level = parsed->Instantiate(Content(), scenes, nullptr, container, &sources);
    ASSERT_NE(level, nullptr);
    SceneObject* left = level->FindChild("Left");
    // Also guards the fixed indices used below: the template's children come first, at 0 and 1,
    // and the placement's own at 2 and 3.
    ASSERT_TRUE(left && left->Children().size() == 4u);  // Door, Shelf of the fridge; Door, Magnet

    std::map<std::string, std::string> paths;
    for (const auto& [object, source] : sources) {
        // Keyed by path, so the comparison below does not depend on the order in which objects are
        // listed.
        paths[source.path] = object->Name();
        EXPECT_EQ(source.node->value("name", ""), object->Name()) << source.path;
    }
    // Six nodes in this file, so six entries. The indices count the children written in the file,
    // not those of the live object: the added door is Left's child 2 but has the path children[0].
    EXPECT_EQ(paths,
              (std::map<std::string, std::string>{{"$.root", "Level"},
                                                  {"$.root.children[0]", "Door"},
                                                  {"$.root.children[1]", "Left"},
                                                  {"$.root.children[1].children[0]", "Door"},
                                                  {"$.root.children[1].children[1]", "Magnet"},
                                                  {"$.root.children[1].children[1].children[0]", "Pin"}}));
    // The fridge's own door is the fridge file's, not this one's; the placement's door is this file's.
    EXPECT_EQ(sources.count(left->Children()[0]), 0u);
    EXPECT_EQ(sources.count(left->FindChild("Shelf/Cup")), 0u);
    ASSERT_EQ(sources.count(left->Children()[2]), 1u);
    EXPECT_EQ(sources.at(left->Children()[2]).path, "$.root.children[1].children[0]");
    // The node is the one inside the parsed template's own document, not a copy, so the template
    // must live as long as the sources are used.
    EXPECT_EQ(sources.at(left).node, &parsed->RootNode()["children"][1]);

    // Without a list nothing is recorded, and a second instance is listed on its own.
    ObjectSources second;
    // Builds an instance that no list may mention. The list passed on the next line must then have
    // 6 entries, not 12.
    parsed->Instantiate(Content(), scenes, nullptr, container);
    SceneObject* again = parsed->Instantiate(Content(), scenes, nullptr, container, &second);
    EXPECT_EQ(second.size(), 6u);
    EXPECT_EQ(second.count(level), 0u);
    EXPECT_EQ(second.at(again).path, "$.root");
}

TEST_F(TemplatePlacementTest, CyclesAndBadPlacementsAreLoggedWithFileAndPathAndTheObjectIsStillMade) {
    // A places B and B places A again, so the cycle runs through two files. Adding them is
    // harmless; the cycle matters only once one of them is placed.
    Add(LOOP_A,
        R"({"root": {"name": "A", "children": [{"name": "ToB", "template": {"$asset": "f00000000000000000000000000000b0"}}]}})",
        "A.json");
    Add(LOOP_B,
        R"({"root": {"name": "B", "children": [{"name": "ToA", "template": {"$asset": "f00000000000000000000000000000a0"},
        "children": [{"name": "Kept"}]}]}})",
        "B.json");
    // The argument follows the name inside the child node, so each case built this way reports its
    // errors beneath $.root.children[0].
    const auto place = [](const std::string& members) {
        return R"({"root": {"name": "Level", "children": [{"name": "Placed", )" + members + "}]}}";
    };
    const std::string fridge = R"("template": {"$asset": "f0000000000000000000000000000001"})";
    struct Case {
        const char* what;
        std::string text;
        std::string file;
        // Not always the file being instantiated: a fault inside a placed template is reported
        // against that template's file.
        std::string where;  // "<file> at <path>"
        std::string message;
        std::function<void(SceneObject&)> check;
    };
    // In the first case Level.json places A, whose ToB places B, whose ToA would place A once
    // more. The error belongs to B.json, where the repeated placement stands, and the chain in the
    // message lists the files in the order they were entered.
    const std::vector<Case> cases{
        {"a cycle through another template",
         place(R"("template": {"$asset": "f00000000000000000000000000000a0"})"), "Level.json",
         "B.json at $.root.children[0].template",
         "template cycle Level.json -> A.json -> B.json -> A.json; the placement is left out",
         [](SceneObject& level) {
             SceneObject* toA = level.FindChild("Placed/ToB/ToA");
             ASSERT_NE(toA, nullptr);  // made without the cyclic template, with its own children
             EXPECT_EQ(toA->ChildCount(), 1u);
             EXPECT_NE(toA->FindChild("Kept"), nullptr);
         }},
        {"a template that places itself",
         R"({"root": {"name": "A", "children": [{"template": {"$asset": "f00000000000000000000000000000a0"}}]}})",
         "A.json", "A.json at $.root.children[0].template", "template cycle A.json -> A.json",
         [](SceneObject& level) {
             // This text is parsed apart from the library's A.json and shares only the file name
             // with it, so the name is enough to recognise the cycle. The child is made without
             // the "ToB" that A would have given it.
             ASSERT_EQ(level.ChildCount(), 1u);
             EXPECT_EQ(level.Children()[0]->ChildCount(), 0u);
         }},
        {"an unknown key", place(R"("template": {"$asset": "f00000000000000000000000000000ff"})"),
         "Level.json", "Level.json at $.root.children[0].template", "no object template has the key",
         [](SceneObject& level) { EXPECT_NE(level.FindChild("Placed"), nullptr); }},
        {"an override of a missing object",
         place(fridge + R"(, "overrides": [{"path": "Lid", "active": false}])"), "Level.json",
         "Level.json at $.root.children[0].overrides[0].path", "the placed template has no object 'Lid'",
         [](SceneObject& level) { EXPECT_NE(level.FindChild("Placed/Door"), nullptr); }},
        {"an override of a missing component",
         place(
             fridge +
             R"(, "overrides": [{"path": "Shelf", "component": "Tests.Content.Counter", "fields": {"m_count": 2}}])"),
         "Level.json", "Level.json at $.root.children[0].overrides[0].component",
         "object 'Shelf' has no component 'Tests.Content.Counter'", [](SceneObject&) {}},
        {"fields without their component",
         place(fridge + R"(, "overrides": [{"path": "Door", "fields": {"m_count": 2}}])"), "Level.json",
         "Level.json at $.root.children[0].overrides[0].fields", "needs the component",
         [](SceneObject& level) {
             // Without a component named there is nothing to apply the fields to, so the door
             // keeps the fridge's 1 instead of taking the 2.
             EXPECT_EQ(level.FindChild("Placed/Door")->GetComponent<Counter>()->m_count, 1);
         }},
        {"overrides without a template", place(R"("overrides": [])"), "Level.json",
         "Level.json at $.root.children[0].overrides", "overrides need a placed template",
         [](SceneObject& level) { EXPECT_NE(level.FindChild("Placed"), nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        SceneObject* root = Instantiate(c.text, c.file);
        ASSERT_NE(root, nullptr);
        // One error in total, so a rejected placement or override brings no further complaints,
        // such as a reference left dangling.
        EXPECT_EQ(log.Count(LogSeverity::Error), 1u) << (log.Lines().empty() ? "" : log.Lines().front().text);
        EXPECT_EQ(log.Count(LogSeverity::Error, "Content error in " + c.where + ": "), 1u);
        EXPECT_EQ(log.Count(LogSeverity::Error, c.message), 1u);
        c.check(*root);
    }

    // Without a library nothing can be placed; the node is still made.
    log.Clear();
    std::shared_ptr<ObjectTemplate> parsed = ObjectTemplate::Parse(place(fridge), "Level.json");
    // Uses the plain types, without the library that the Instantiate helper would pass.
    SceneObject* level = parsed->Instantiate(types.Content(), scenes, nullptr, container);
    ASSERT_NE(level, nullptr);
    EXPECT_NE(level->FindChild("Placed"), nullptr);
    EXPECT_EQ(log.Count(LogSeverity::Error, "no templates are at hand"), 1u);
}

TEST_F(TemplatePlacementTest, ScenesAndCatalogueTemplatesPlaceTemplatesOfTheCatalogue) {
    // This system has a catalogue of its own and does not use the fixture's library, so the
    // templates here must come from the fixture files.
    AssetSystem assets{AssetCatalog::Load(Fixtures()), types.Content(), loop};
    log.Clear();  // the catalogue's own complaints

    // A template of the catalogue placing another one by key, read when first placed.
    SceneObject& parent = scenes.CreateObject("Parent");
    // The test asks for the outer template only. The shelf it places is not requested anywhere.
    std::shared_ptr<AssetLoad> pair =
        assets.InstantiateTemplate(AssetKey("77777777777777777777777777777777"), &parent, container);
    // One frame is enough for the nested template too; it adds no wait of its own.
    Frames(1);
    ASSERT_TRUE(pair->Succeeded());
    SceneObject* shelves = pair->Instance();
    ASSERT_NE(shelves, nullptr);
    // The same shelf twice: one placement gives it another name and label, the other leaves both
    // as they are and so is found as "Shelf".
    SceneObject* upper = shelves->FindChild("Upper");
    SceneObject* lower = shelves->FindChild("Shelf");
    ASSERT_TRUE(upper && lower);
    EXPECT_EQ(upper->GetComponent<Holder>()->m_label, "upper shelf");
    EXPECT_EQ(upper->GetComponent<Holder>()->m_lid.Get(), upper->FindChild("Lid"));
    EXPECT_EQ(lower->GetComponent<Holder>()->m_label, "top shelf");
    // The lower placement leaves the position out, so the shelf's own (1, 2, 3) remains.
    EXPECT_EQ(lower->GetTransform().LocalPosition(), Vector3(1, 2, 3));

    // A scene file built with the system's content types places the same way.
    std::shared_ptr<const SceneFile> scene = SceneFile::Parse(
        R"({"name": "Placing", "objects": [{"name": "Top", "template": {"$asset": "0a1b2c3d4e5f60718293a4b5c6d7e8f9"}}]})",
        "Placing.json");
    // Takes the content types from the asset system, because that is how the scene file gets
    // access to the catalogue's templates; types.Content() would leave it unable to place any.
    AddScenesToBuildList(scenes, {scene}, assets.Content(), &container);
    // Loaded in addition to the open scene, which keeps the shelves made above.
    scenes.LoadSceneAsync("Placing", LoadSceneMode::Additive);
    Frames(2);
    SceneObject* top = scenes.GetSceneByName("Placing").Find("Top");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->GetComponent<Holder>()->m_lid.Get(), top->FindChild("Lid"));
    // Covers both halves of the test, since the log was last cleared right after the catalogue was
    // read.
    EXPECT_EQ(Errors(), 0u) << (log.Lines().empty() ? "" : log.Lines().front().text);
}

}  // namespace
}  // namespace tidora::content_test
