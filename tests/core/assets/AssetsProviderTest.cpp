/*
 * Builds a small asset catalogue on disk and checks how loads started through the provider, the
 * key helpers and component references begin, finish, are shared and are released. Each fixture
 * test first calls Open, which creates the asset system and the provider over it; until then both
 * pointers are null. Loads are then started and the frame loop is run by hand, so a check made
 * before a frame tells a synchronous callback from a later one. Results are read from the asset
 * system's reference and instance counts, the number of handles kept by the provider, and the
 * count of pending key loads.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/assets/AssetKeyExtension.h"
#include "core/assets/AssetRefLoadExtension.h"
#include "core/assets/AssetsProvider.h"
#include "core/assets/ComponentReference.h"
#include "core/assets/PanelAssetKey.h"
#include "core/assets/PreloadAssetsCommand.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/TempFolder.h"
#include "platform/types/TypeBuilder.h"
#include "support/TestEngine.h"

namespace tidora {
namespace {

constexpr const char* TEMPLATE_KEY = "a0000000000000000000000000000001";
constexpr const char* TEXT_KEY = "a0000000000000000000000000000002";
constexpr const char* DATA_KEY = "a0000000000000000000000000000003";
// Listed only by Standard(true). No file is ever written at its location, so loading it fails.
constexpr const char* MISSING_KEY = "a0000000000000000000000000000004";
constexpr const char* PLAIN_TEMPLATE_KEY = "a0000000000000000000000000000005";

// Empty on purpose: only its presence on a template's root matters. Marked.json names it by the
// type name registered in the fixture's constructor, so the two strings must stay equal.
class Marker : public Component {};

// One catalogue row. Rows are brace-initialised by position, so reordering the fields would
// silently swap strings of the same type. The pointers own nothing and here point at string
// literals.
struct Entry {
    const char* key;
    const char* name;
    const char* location;
    const char* kind;
    bool preload;
};

// A catalogue in a temporary folder: a template with a Marker, one without, a text, a data asset
// and (optionally) an entry whose file is missing.
class AssetsProviderTest : public test::EngineTest {
protected:
    // Writes the files before any test body runs, so Open only has to describe them.
    AssetsProviderTest() {
        engine.Install(container);
        types.Register<Marker>("Tests.Assets.Marker", "Tests");
        components.Add<Marker>(types);
        Write("templates/Marked.json",
              R"({"root": {"name": "Marked", "components": [{"type": "Tests.Assets.Marker"}]}})");
        Write("templates/Plain.json", R"({"root": {"name": "Plain"}})");
        Write("texts/Hello.txt", "hello");
        // The type named here is not registered. The tests can still list the file because they
        // expect a data asset to be refused by its kind.
        Write("configs/Data.json", R"({"$type": "Tests.Assets.Missing"})");
    }

    // The parent folder is created first because an output stream does not create folders. The
    // stream is a temporary, so the file is flushed and closed by the end of the statement.
    void Write(const std::string& location, const std::string& text) {
        const auto path = folder.Path() / location;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

    // Turns the rows into a catalogue document and builds the asset system and provider from it.
    // Must be called before a test touches either one.
    void Open(const std::vector<Entry>& entries) {
        Json document = {{"assets", Json::array()}};
        for (const Entry& entry : entries) {
            // A row without preload still gets a labels array, just an empty one.
            document["assets"].push_back(
                {{"key", entry.key},
                 {"name", entry.name},
                 {"location", entry.location},
                 {"kind", entry.kind},
                 {"labels", entry.preload ? Json::array({"Preload"}) : Json::array()}});
        }
        assets = std::make_shared<AssetSystem>(AssetCatalog(document, folder.Path(), "catalog.json"),
                                               ContentTypes{types, components}, loop);
        // The provider and the fixture share one asset system, so a test can load through the
        // provider and read the counts directly from the system.
        provider = std::make_shared<AssetsProvider>(assets);
    }

    // Three rows carry the preload label, but one is a data asset, so a preload is expected to
    // take only the marked template and the text. The plain template is the unlabelled control.
    std::vector<Entry> Standard(bool withMissing) const {
        std::vector<Entry> entries = {
            {TEMPLATE_KEY, "Marked", "templates/Marked.json", "ObjectTemplate", true},
            {TEXT_KEY, "Hello", "texts/Hello.txt", "Text", true},
            {DATA_KEY, "Data", "configs/Data.json", "DataAsset", true},
            {PLAIN_TEMPLATE_KEY, "Plain", "templates/Plain.json", "ObjectTemplate", false},
        };
        if (withMissing) {
            // Labelled as well, so a preload attempts it and meets the failure.
            entries.push_back({MISSING_KEY, "Missing", "templates/Missing.json", "ObjectTemplate", true});
        }
        return entries;
    }

    // Members are destroyed in reverse order: the provider and asset system go before the type
    // registries and the folder, and the base class's part goes last.
    test::TempFolder folder;
    TypeRegistry types;
    ComponentTypes components;
    DependencyContainer container;
    std::shared_ptr<AssetSystem> assets;
    std::shared_ptr<AssetsProvider> provider;
};

TEST_F(AssetsProviderTest, PreloadLoadsTheLabelledAssetsOfLoadableKindsAndEndsOnALaterFrame) {
    Open(Standard(false));
    auto command = std::make_shared<PreloadAssetsCommand>(provider);
    command->Execute();
    // Checked before any frame runs: starting the command must not complete it, even for small
    // local files.
    EXPECT_FALSE(command->IsCompleted());
    ASSERT_TRUE(loop.RunUntil([&] { return command->IsCompleted(); }, 10));

    EXPECT_TRUE(provider->LastPreloadSucceeded());
    EXPECT_EQ(assets->ReferenceCount(AssetKey(TEMPLATE_KEY)), 1);
    EXPECT_EQ(assets->ReferenceCount(AssetKey(TEXT_KEY)), 1);
    EXPECT_EQ(assets->ReferenceCount(AssetKey(DATA_KEY)), 0) << "a data asset is not loaded by location";
    EXPECT_EQ(assets->ReferenceCount(AssetKey(PLAIN_TEMPLATE_KEY)), 0) << "not labelled";
}

TEST_F(AssetsProviderTest, PreloadWithNothingLabelledStillCompletesOnALaterFrame) {
    Open({{PLAIN_TEMPLATE_KEY, "Plain", "templates/Plain.json", "ObjectTemplate", false}});
    int completed = 0;
    Disposable subscription = provider->PreloadCompleted.Subscribe([&] { ++completed; });
    auto command = std::make_shared<PreloadAssetsCommand>(provider);
    // Starts as the opposite of the expected value, so the check passes only if the completion
    // callback really reported success.
    bool result = false;
    Disposable done = command->SubscribeCompleted([&](ICommand&, bool success) { result = success; });
    command->Execute();
    EXPECT_EQ(completed, 0);
    Frames(1);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(command->IsCompleted());
    EXPECT_TRUE(result);
}

TEST_F(AssetsProviderTest, FailedPreloadLoadIsLoggedAndThePreloadStillEndsWithFailure) {
    Open(Standard(true));
    auto command = std::make_shared<PreloadAssetsCommand>(provider);
    // Starts true for the same reason: only a reported failure can turn it false.
    bool result = true;
    Disposable done = command->SubscribeCompleted([&](ICommand&, bool success) { result = success; });
    command->Execute();
    ASSERT_TRUE(loop.RunUntil([&] { return command->IsCompleted(); }, 10)) << "start-up must not hang";
    EXPECT_FALSE(result);
    EXPECT_EQ(log.Count(LogSeverity::Error, "Preload of templates/Missing.json failed"), 1u);
    // The rest of the preload was still loaded.
    EXPECT_EQ(assets->ReferenceCount(AssetKey(TEMPLATE_KEY)), 1);
}

TEST_F(AssetsProviderTest, LoadAssetByLocationTakesOnlyTheListedKinds) {
    Open(Standard(false));
    struct Case {
        const char* location;
        bool loads;
    };
    for (const Case& c : std::vector<Case>{{"templates/Marked.json", true},
                                           {"texts/Hello.txt", true},
                                           {"configs/Data.json", false},
                                           {"nowhere/Unknown.json", false}}) {
        // Compares whether a load was handed out at all, not how it ended; no frame runs inside
        // this loop. A refused kind and an unknown location both give null.
        EXPECT_EQ(provider->LoadAsset(c.location) != nullptr, c.loads) << c.location;
    }
    EXPECT_NE(provider->LoadByName("Plain"), nullptr);
    std::shared_ptr<AssetLoad> byGuid = provider->LoadByGuid(PLAIN_TEMPLATE_KEY);
    ASSERT_TRUE(loop.RunUntil([&] { return byGuid->IsDone(); }, 10));
    EXPECT_TRUE(byGuid->Succeeded());
    EXPECT_EQ(assets->ReferenceCount(AssetKey(PLAIN_TEMPLATE_KEY)), 2)
        << "by name and by key: the same asset";
}

TEST_F(AssetsProviderTest, RepeatedLoadsOfOneAssetKeepOneHandle) {
    Open(Standard(false));
    for (int i = 0; i < 50; ++i) {
        provider->LoadByGuid(PLAIN_TEMPLATE_KEY);
        provider->LoadByName("Plain");
        provider->LoadAsset("texts/Hello.txt");
    }
    // 150 calls reach two assets. The plain template is asked for 100 times, by key and by name,
    // and counts once; the text is the second.
    EXPECT_EQ(provider->KeptCount(), 2u);
    provider->LoadByName("No such asset");
    EXPECT_EQ(provider->KeptCount(), 2u) << "a load the catalogue does not know holds nothing";
}

TEST_F(AssetsProviderTest, TwoConcurrentKeyLoadsShareOneLoadAndCallBackInCallOrder) {
    Open(Standard(false));
    // Two separate references with the same key, so the sharing cannot come from one reference
    // remembering its own load.
    ComponentReference<Marker> first(TEMPLATE_KEY);
    ComponentReference<Marker> second(TEMPLATE_KEY);
    std::vector<std::pair<int, const ObjectTemplate*>> calls;
    AssetKeyExtension::LoadAssetKeyAsync(first, *assets, [&](auto asset) {
        calls.push_back({1, asset.get()});
    });
    AssetKeyExtension::LoadAssetKeyAsync(second, *assets, [&](auto asset) {
        calls.push_back({2, asset.get()});
    });
    EXPECT_EQ(AssetKeyExtension::PendingLoadCount(), 1u) << "one load for both requests";
    EXPECT_TRUE(calls.empty());

    // Waits for both callbacks. Their numbers then show the order, and the equal pointers show
    // that both received the same template object.
    ASSERT_TRUE(loop.RunUntil([&] { return calls.size() == 2; }, 10));
    EXPECT_EQ(calls[0].first, 1);
    EXPECT_EQ(calls[1].first, 2);
    ASSERT_NE(calls[0].second, nullptr);
    EXPECT_EQ(calls[0].second, calls[1].second);
    EXPECT_EQ(AssetKeyExtension::PendingLoadCount(), 0u);
    // Extra frames give a repeated callback the chance to show up.
    Frames(3);
    EXPECT_EQ(calls.size(), 2u) << "each callback exactly once";
}

TEST_F(AssetsProviderTest, KeyLoadOfAnInvalidKeyNeverCallsAndAKeyWithItsAssetCallsAtOnce) {
    Open(Standard(false));
    int called = 0;
    // A default-constructed reference has no valid key. The request is dropped: the callback is
    // not even called with null, and nothing is left pending.
    AssetKeyExtension::LoadAssetKeyAsync(ComponentReference<Marker>(), *assets, [&](auto) { ++called; });
    Frames(3);
    EXPECT_EQ(called, 0);
    EXPECT_EQ(AssetKeyExtension::PendingLoadCount(), 0u);

    ComponentReference<Marker> key(TEMPLATE_KEY);
    std::shared_ptr<AssetLoad> own = key.LoadAssetAsync(*assets);
    ASSERT_TRUE(loop.RunUntil([&] { return own->IsDone(); }, 10));
    // A null asset would add 100, so a total of 1 proves both a single call and a real template.
    // No frame runs before the check.
    AssetKeyExtension::LoadAssetKeyAsync(key, *assets, [&](auto asset) { called += asset ? 1 : 100; });
    EXPECT_EQ(called, 1) << "synchronous, with the template";
}

TEST_F(AssetsProviderTest, KeyLoadOfAnAssetLoadedElsewhereCallsBackAtOnceWithNothingPending) {
    // Preloaded, or loaded through another copy of the key: the asset system hands over a load
    // that has ended already, and the waiting entry must not outlive its own callback.
    Open(Standard(false));
    std::shared_ptr<AssetLoad> preloaded = provider->LoadByGuid(TEMPLATE_KEY);
    ASSERT_TRUE(loop.RunUntil([&] { return preloaded->IsDone(); }, 10));

    ComponentReference<Marker> fresh(TEMPLATE_KEY);
    std::vector<const ObjectTemplate*> calls;
    AssetKeyExtension::LoadAssetKeyAsync(fresh, *assets, [&](auto asset) { calls.push_back(asset.get()); });
    AssetKeyExtension::LoadAssetKeyAsync(fresh, *assets, [&](auto asset) { calls.push_back(asset.get()); });

    ASSERT_EQ(calls.size(), 2u) << "both synchronous";
    // The same object the provider's load produced, so the template was not built a second time.
    EXPECT_EQ(calls[0], preloaded->Result()->objectTemplate.get());
    EXPECT_EQ(calls[1], calls[0]);
    EXPECT_EQ(AssetKeyExtension::PendingLoadCount(), 0u);
    Frames(3);
    EXPECT_EQ(calls.size(), 2u) << "each callback exactly once";
}

TEST_F(AssetsProviderTest, TryLoadOrCallbackIsSynchronousOnlyForAFinishedLoad) {
    Open(Standard(false));
    ComponentReference<Marker> key(TEMPLATE_KEY);
    int called = 0;
    AssetRefLoadExtension::TryLoadOrCallback(key, *assets, [&](const AssetLoad& load) {
        EXPECT_TRUE(load.Succeeded());
        ++called;
    });
    EXPECT_EQ(called, 0) << "the key's own load was started, not finished";
    ASSERT_TRUE(loop.RunUntil([&] { return called == 1; }, 10));
    // This key's load has finished by now, so the callback runs inside the call and the count goes
    // from 1 to 2 without a frame.
    AssetRefLoadExtension::TryLoadOrCallback(key, *assets, [&](const AssetLoad&) { ++called; });
    EXPECT_EQ(called, 2);
    EXPECT_EQ(assets->ReferenceCount(AssetKey(TEMPLATE_KEY)), 1) << "one load for the key";

    // Another copy of the key has no load of its own yet; the asset system's is finished.
    ComponentReference<Marker> copy(TEMPLATE_KEY);
    AssetRefLoadExtension::TryLoadOrCallback(copy, *assets, [&](const AssetLoad& load) {
        EXPECT_TRUE(load.Succeeded());
        ++called;
    });
    EXPECT_EQ(called, 3);
}

TEST_F(AssetsProviderTest, ComponentReferenceValidatesTheTemplateRootAndReleasesItsInstance) {
    Open(Standard(false));
    auto marked = provider->LoadByGuid(TEMPLATE_KEY);
    auto plain = provider->LoadByGuid(PLAIN_TEMPLATE_KEY);
    // Both loads must be done before their results are dereferenced below.
    ASSERT_TRUE(loop.RunUntil([&] { return marked->IsDone() && plain->IsDone(); }, 10));
    EXPECT_TRUE(ComponentReference<Marker>::ValidateAsset(*marked->Result()->objectTemplate, types));
    EXPECT_FALSE(ComponentReference<Marker>::ValidateAsset(*plain->Result()->objectTemplate, types));
    // The overload taking a location answers false even for the template that passes when given as
    // a loaded object.
    EXPECT_FALSE(ComponentReference<Marker>::ValidateAsset("templates/Marked.json"));

    ComponentReference<Marker> key(TEMPLATE_KEY);
    std::shared_ptr<AssetLoad> instantiation = key.InstantiateAsync(*assets, nullptr, container);
    ASSERT_TRUE(loop.RunUntil([&] { return instantiation->IsDone(); }, 10));
    ASSERT_NE(ComponentReference<Marker>::ComponentOf(*instantiation), nullptr);
    EXPECT_EQ(assets->InstanceCount(), 1u);
    // Releasing takes the instance count from 1 back to 0 at once, with no frame in between.
    ComponentReference<Marker>::ReleaseInstance(*assets, instantiation);
    EXPECT_EQ(assets->InstanceCount(), 0u);
}

TEST(PanelAssetKeyTest, PanelIdIsTheKeyTextOnlyForAValidKey) {
    EXPECT_EQ(PanelAssetKey().PanelId(), std::nullopt);
    EXPECT_EQ(PanelAssetKey("not a key").PanelId(), std::nullopt);
    // Upper-case digits are accepted and the id comes back in lower case, so two spellings of one
    // key give the same panel id.
    EXPECT_EQ(PanelAssetKey("A0000000000000000000000000000001").PanelId(),
              std::optional<std::string>("a0000000000000000000000000000001"));
}

}  // namespace
}  // namespace tidora
