/*
 * Exercises an AssetSystem over the fixture catalogue, with frames run by hand so that the moment
 * a load ends can be pinned. A request by key, name, location or label gives back a shared
 * AssetLoad that is still pending; running frames completes it, and the tests then read its
 * result, its error and the log. Requests for one asset share a load and are counted, so each test
 * follows the count up through requests and instances and down through releases. The last test
 * leaves the system aside and checks how a catalogue document is read.
 */
#include <gtest/gtest.h>

#include "ContentTestSupport.h"
#include "platform/content/AssetSystem.h"
#include "platform/content/ObjectTemplate.h"

namespace tidora::content_test {
namespace {

// The same catalogue entry as the name "Shelf" and the location templates/Shelf.json, which the
// sharing test depends on. The last test lists it twice, the second time in upper case.
const AssetKey SHELF("0a1b2c3d4e5f60718293a4b5c6d7e8f9");
const AssetKey TUNING("11111111111111111111111111111111");

class AssetSystemTest : public ContentTest {
protected:
    // Built after the ContentTest base, so the types are registered and the container is built
    // before it starts. The fixture catalogue is read here too, and whatever that logs is already
    // in the log when a test body begins.
    AssetSystem assets{AssetCatalog::Load(Fixtures()), types.Content(), loop};
};

TEST_F(AssetSystemTest, LoadsEndOnALaterFrameAfterTheConfiguredLatency) {
    // A latency of n ends the load on frame n + 1: with 0 it is done after one frame, with 3 it is
    // still pending after three frames and done after the fourth. So even without latency a load
    // is never done when the request returns.
    for (const int latency : {0, 3}) {
        SCOPED_TRACE(latency);
        assets.SetLatencyFrames(latency);
        std::shared_ptr<AssetLoad> load = assets.LoadByKey(SHELF);
        int completions = 0;
        Disposable subscription = load->EventCompleted.Subscribe([&](const AssetLoad&) { ++completions; });
        EXPECT_FALSE(load->IsDone());
        Frames(latency);
        EXPECT_FALSE(load->IsDone());
        Frames(1);
        EXPECT_TRUE(load->Succeeded());
        EXPECT_EQ(completions, 1);
        ASSERT_NE(load->Result(), nullptr);
        EXPECT_EQ(load->Result()->objectTemplate->Name(), "Shelf");
        // Drops the only reference, so the next round starts a fresh load. Without it the second
        // request would be served from the loaded asset and be done at once.
        assets.Release(load);
    }
}

TEST_F(AssetSystemTest, ConcurrentRequestsShareOneCountedLoad) {
    std::shared_ptr<AssetLoad> byKey = assets.LoadByKey(SHELF);
    std::shared_ptr<AssetLoad> byName = assets.LoadByName("Shelf");
    std::shared_ptr<AssetLoad> byLocation = assets.LoadByLocation("templates/Shelf.json");
    EXPECT_EQ(byKey, byName);
    EXPECT_EQ(byKey, byLocation);
    // Sharing the load does not merge the requests: three requests make a count of 3, and each
    // needs its own Release.
    EXPECT_EQ(assets.ReferenceCount(SHELF), 3);

    std::vector<int> calls;
    DisposableGroup subscriptions;
    subscriptions.Add(byKey->WhenDone([&](const AssetLoad&) { calls.push_back(1); }));
    subscriptions.Add(byName->WhenDone([&](const AssetLoad&) { calls.push_back(2); }));
    Frames(1);
    // Callbacks run in the order they were added, though they were added through two different
    // handles.
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    Disposable immediate =
        byKey->WhenDone([&](const AssetLoad&) { calls.push_back(3); });  // done: called at once
    EXPECT_EQ(calls.back(), 3);

    // Loaded: a later request is served from it.
    std::shared_ptr<AssetLoad> later = assets.LoadByKey(SHELF);
    EXPECT_EQ(later, byKey);
    // The count stands at 4 here, three early requests and the later one. Three releases bring it
    // to 1 and the asset stays loaded; the fourth ends it. The handles are one object, so it does
    // not matter through which of them a release is made.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(assets.Release(byKey));
        EXPECT_FALSE(byKey->IsReleased());
    }
    EXPECT_TRUE(assets.Release(later));
    EXPECT_TRUE(byKey->IsReleased());
    // The handle outlives the release because the test still holds it, but the content behind it
    // is let go.
    EXPECT_EQ(byKey->Result(), nullptr);
    EXPECT_EQ(assets.ReferenceCount(SHELF), 0);
    EXPECT_EQ(assets.LoadedCount(), 0u);

    EXPECT_FALSE(assets.Release(byKey));
    EXPECT_EQ(log.Count(LogSeverity::Warning, "released twice"), 1u);
    // byKey is still held, so the new load cannot reuse its address and comparing the pointers
    // proves that it is another object.
    EXPECT_NE(assets.LoadByKey(SHELF), byKey);  // a fresh load after release
}

TEST_F(AssetSystemTest, ReleasingAPendingLoadEndsItAsFailed) {
    std::shared_ptr<AssetLoad> load = assets.LoadByKey(SHELF);
    EXPECT_TRUE(assets.Release(load));
    EXPECT_TRUE(load->IsDone());
    EXPECT_FALSE(load->Succeeded());
    // Runs the frame on which the load would have completed, to show that a released request does
    // not bring the asset back.
    Frames(1);
    EXPECT_EQ(assets.LoadedCount(), 0u);
}

TEST_F(AssetSystemTest, EachKindIsReadFromItsFile) {
    std::shared_ptr<AssetLoad> tuning = assets.LoadByKey(TUNING);
    std::shared_ptr<AssetLoad> greeting = assets.LoadByName("Greeting");
    std::shared_ptr<AssetLoad> star = assets.LoadByName("Star");
    Frames(1);
    // Must stop the test on failure, since the lines below go through the results without checking
    // them. The tuning load succeeds although two of its fields are logged as errors: a bad field
    // does not fail the file.
    ASSERT_TRUE(tuning->Succeeded() && greeting->Succeeded() && star->Succeeded());

    std::shared_ptr<Tuning> record = tuning->DataAs<Tuning>();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->m_coinsPerLevel, 50);
    EXPECT_EQ(record->m_title, "Tidy up");
    EXPECT_EQ(record->m_speed, 1.0f);  // "fast" is no number: logged, default kept
    EXPECT_EQ(log.Count(LogSeverity::Error, "Tuning.json at $.m_speed"), 1u);
    EXPECT_EQ(log.Count(LogSeverity::Error, "Tuning.json at $.m_unknown"), 1u);
    // Asking for a type other than the one the record was read as gives null, not a reinterpreted
    // object.
    EXPECT_EQ(tuning->DataAs<Counter>(), nullptr);

    EXPECT_EQ(greeting->Result()->text, "Hello from the fixtures\n");
    EXPECT_EQ(star->Result()->bytes.size(), 27u);
    EXPECT_EQ(star->Entry()->kind, ContentKind::Sprite);
    EXPECT_EQ(star->Entry()->metadata.at("pixelsPerUnit"), 100);
}

TEST_F(AssetSystemTest, FailedLoadsAreLoggedAndHoldNoReference) {
    struct Case {
        const char* what;
        // A closure, so that the request starts inside the loop, after the log was cleared, and
        // not while the table is built.
        std::function<std::shared_ptr<AssetLoad>()> start;
        // Part of the one error line that the case must produce.
        std::string logged;
    };
    // "Gone" and "Broken" are found in the catalogue and fail on their files; the last two cases
    // already fail at the lookup. All four must look the same to the caller.
    const std::vector<Case> cases{
        {"missing file", [&] { return assets.LoadByName("Gone"); }, "Content file not found"},
        {"malformed file", [&] { return assets.LoadByName("Broken"); }, "Broken.json at $: malformed JSON"},
        {"unknown key", [&] { return assets.LoadByKey("ffffffffffffffffffffffffffffffff"); },
         "Asset key 'ffffffffffffffffffffffffffffffff' is not in the catalogue"},
        {"unknown name", [&] { return assets.LoadByName("Nobody"); },
         "Asset name 'Nobody' is not in the catalogue"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        std::shared_ptr<AssetLoad> load = c.start();
        // A failed lookup is not reported at once either, so callers can subscribe first and
        // handle failure in one place.
        EXPECT_FALSE(load->IsDone());
        Frames(1);
        EXPECT_TRUE(load->IsDone());
        EXPECT_FALSE(load->Succeeded());
        EXPECT_FALSE(load->Error().empty());
        EXPECT_EQ(load->Result(), nullptr);
        EXPECT_EQ(log.Count(LogSeverity::Error, c.logged), 1u);
        EXPECT_EQ(assets.LoadedCount(), 0u);
        EXPECT_TRUE(assets.Release(load));  // releasing a failed load is harmless
    }
}

TEST_F(AssetSystemTest, LabelLoadsHaveOnePartPerAssetAndEndOnALaterFrame) {
    std::shared_ptr<AssetLoad> preload = assets.LoadByLabel("Preload");
    std::shared_ptr<AssetLoad> configs = assets.LoadByLabel("Configs");
    std::shared_ptr<AssetLoad> none = assets.LoadByLabel("Nothing");
    ASSERT_EQ(preload->Parts().size(), 2u);
    ASSERT_EQ(configs->Parts().size(), 1u);
    // Compares by position, so it relies on the tuning asset being the second part of "Preload".
    EXPECT_EQ(preload->Parts()[1], configs->Parts()[0]);  // the same asset, one load
    // Both label loads count the part they share. Releasing preload takes this from 2 to 1, and
    // releasing configs then unloads the asset.
    EXPECT_EQ(assets.ReferenceCount(TUNING), 2);
    // A label that no asset carries is no error: its load has nothing to wait for, yet it ends on
    // a later frame and succeeds.
    EXPECT_FALSE(none->IsDone());

    Frames(1);
    EXPECT_TRUE(preload->Succeeded());
    EXPECT_TRUE(configs->Succeeded());
    EXPECT_TRUE(none->Succeeded());

    assets.Release(preload);
    EXPECT_EQ(assets.ReferenceCount(SHELF), 0);
    EXPECT_EQ(assets.ReferenceCount(TUNING), 1);
    assets.Release(configs);
    EXPECT_EQ(assets.LoadedCount(), 0u);
}

TEST_F(AssetSystemTest, InstancesHoldTheirTemplateUntilReleased) {
    SceneObject& parent = scenes.CreateObject("Parent");
    std::shared_ptr<AssetLoad> instantiation = assets.InstantiateTemplate(SHELF, &parent, container);
    EXPECT_FALSE(instantiation->IsDone());
    Frames(1);
    ASSERT_TRUE(instantiation->Succeeded());
    SceneObject* instance = instantiation->Instance();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->Parent(), &parent);
    EXPECT_TRUE(instance->GetComponent<Holder>()->injectedBeforeCreated);
    EXPECT_EQ(assets.ReferenceCount(SHELF), 1);  // the instance's own

    std::shared_ptr<AssetLoad> load = assets.LoadByKey(SHELF);
    Frames(1);
    SceneObject* second = assets.InstantiateTemplate(*load, nullptr, container);
    ASSERT_NE(second, nullptr);
    // Three holders: the first instance, the explicit load and the second instance. Releasing the
    // load leaves 2, releasing the first instance leaves 1, and destroying the second leaves 0.
    EXPECT_EQ(assets.ReferenceCount(SHELF), 3);
    assets.Release(load);

    EXPECT_TRUE(assets.ReleaseInstance(*instance));
    EXPECT_FALSE(assets.ReleaseInstance(*instance));  // no longer one
    EXPECT_EQ(assets.ReferenceCount(SHELF), 1);
    // An instance destroyed some other way gives its reference back on the next frame.
    second->Destroy();
    Frames(2);
    EXPECT_EQ(assets.ReferenceCount(SHELF), 0);
    EXPECT_EQ(assets.InstanceCount(), 0u);
    // The second instance had no parent, so this shows that ReleaseInstance also took the first
    // one out of the scene tree.
    EXPECT_EQ(parent.ChildCount(), 0u);
}

TEST_F(AssetSystemTest, InstantiationFailsWhenTheParentIsGoneOrTheAssetIsNoTemplate) {
    SceneObject& parent = scenes.CreateObject("Parent");
    std::shared_ptr<AssetLoad> orphan = assets.InstantiateTemplate(SHELF, &parent, container);
    // Destroyed between the request and the frame that completes it, so the parent was valid when
    // asked for and is gone when the instance would be made. It must not be used below.
    parent.DestroyImmediate();
    // This asset loads without trouble but is no object template, so the failure comes from the
    // kind of content.
    std::shared_ptr<AssetLoad> text =
        assets.InstantiateTemplate(AssetKey("22222222222222222222222222222222"), nullptr, container);
    Frames(1);
    EXPECT_FALSE(orphan->Succeeded());
    EXPECT_FALSE(text->Succeeded());
    EXPECT_EQ(log.Count(LogSeverity::Error, "parent was destroyed"), 1u);
    EXPECT_EQ(log.Count(LogSeverity::Error, "needs a loaded object template"), 1u);
    // A failed instantiation gives back the reference it took on the asset.
    EXPECT_EQ(assets.LoadedCount(), 0u);
}

TEST_F(AssetSystemTest, TheCatalogueDropsOrFlagsBadEntries) {
    // Entry 0 is good and each later one has a single defect. Entry 2 repeats the key of entry 0
    // in upper case and must still count as the same key; its message shows the key in lower case.
    const Json document = Json::parse(R"({"assets": [
        {"key": "0a1b2c3d4e5f60718293a4b5c6d7e8f9", "name": "Shelf", "location": "templates/Shelf.json", "kind": "ObjectTemplate"},
        {"key": "not-a-key", "name": "Bad", "location": "templates/Shelf.json", "kind": "ObjectTemplate"},
        {"key": "0A1B2C3D4E5F60718293A4B5C6D7E8F9", "name": "Again", "location": "text/Greeting.txt", "kind": "Text"},
        {"key": "77777777777777777777777777777777", "name": "Shelf", "location": "text/Greeting.txt", "kind": "Text"},
        {"key": "88888888888888888888888888888888", "location": "text/Greeting.txt", "kind": "Movie"},
        {"key": "99999999999999999999999999999999", "location": "../secrets.json", "kind": "Text"},
        {"key": "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "name": "Lost", "location": "text/Lost.txt", "kind": "Text", "labels": ["Preload"]}
    ]})");
    // The fixture has already read another catalogue, whose errors would upset the total of 6
    // below.
    log.Clear();
    const AssetCatalog catalog(document, Fixtures(), "inline.json");
    struct Expected {
        std::string path;
        std::string message;
    };
    for (const Expected& e : std::vector<Expected>{
             {"$.assets[1].key", "'not-a-key' is not an asset key"},
             {"$.assets[2].key", "key 0a1b2c3d4e5f60718293a4b5c6d7e8f9 is listed twice"},
             {"$.assets[3].name", "name 'Shelf' is taken"},
             {"$.assets[4].kind", "unknown content kind 'Movie'"},
             {"$.assets[5].location", "location '../secrets.json' is not a path inside the assets folder"},
             {"$.assets[6].location", "file 'text/Lost.txt' is missing"},
         }) {
        EXPECT_EQ(
            log.Count(LogSeverity::Error, "Content error in inline.json at " + e.path + ": " + e.message), 1u)
            << e.path;
    }
    // One error for each bad entry and no others, so a defect does not set off further complaints.
    EXPECT_EQ(log.Count(LogSeverity::Error), 6u);
    // Seven entries less four dropped: the bad key, the repeated key, the unknown kind and the
    // location outside the folder. The entry with the taken name stays and is found by its key,
    // and the one with the missing file stays too.
    ASSERT_EQ(catalog.Entries().size(), 3u);
    EXPECT_EQ(catalog.FindByName("Shelf")->key, SHELF);  // the first keeps the name
    EXPECT_NE(catalog.FindByKey(AssetKey("77777777777777777777777777777777")), nullptr);
    EXPECT_EQ(catalog.FindByLabel("Preload").size(), 1u);  // kept: its load fails on its own
}

}  // namespace
}  // namespace tidora::content_test
