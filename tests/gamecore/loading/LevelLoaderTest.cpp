/*
 * Runs the level loader against a small catalogue in a temporary folder, with frames stepped by
 * the test. A level id goes through the asset table to a key, the asset system loads that key on
 * later frames, and the loader then either creates a template under the level root or configures
 * the level already in the scene. Asset reference counts show who holds what: one for a level's
 * load and one for a created instance. The tests follow show, hide, preload, unload and failure,
 * including requests that arrive while a load or unload is under way.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "gamecore/loading/ILevelAssetTable.h"
#include "gamecore/loading/LevelLoader.h"
#include "gamecore/loading/LevelLoadingTypes.h"
#include "platform/content/AssetSystem.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/TempFolder.h"
#include "platform/types/TypeBuilder.h"
#include "support/TestEngine.h"

namespace tidora {
namespace {

constexpr const char* KEY_A = "b0000000000000000000000000000001";
constexpr const char* KEY_B = "b0000000000000000000000000000002";
constexpr const char* KEY_CONFIG = "b0000000000000000000000000000003";
// This key has a table id and a catalogue entry but no file, so its load starts and then fails. An
// id absent from the table fails earlier, before any load.
constexpr const char* KEY_MISSING = "b0000000000000000000000000000004";
constexpr const char* KEY_OTHER_CONFIG = "b0000000000000000000000000000005";

struct TestLevelConfig : LevelConfig {
    int m_number = 0;
};

// A level that notes each Initialize and DeInitialize, and what the observer sees at that moment.
class RecordingLevel : public LevelInfoOf<TestLevelConfig> {
public:
    // The base call comes first so that the configuration is in place by the time the hook
    // inspects the level.
    void Initialize(std::shared_ptr<LevelConfig> config) override {
        LevelInfoOf<TestLevelConfig>::Initialize(std::move(config));
        ++initialized;
        if (onInitialize) {
            onInitialize(*this);
        }
    }
    void DeInitialize() override {
        LevelInfoOf<TestLevelConfig>::DeInitialize();
        ++deinitialized;
    }
    int initialized = 0;
    int deinitialized = 0;
    // Static because the loader creates the instances itself, leaving the test no object to attach
    // a hook to beforehand. It outlives a single test, and hooks may capture a test's locals, so
    // the fixture destructor clears it.
    static inline std::function<void(RecordingLevel&)> onInitialize;
};

class TableOfLevels : public ILevelAssetTable {
public:
    // An unknown id gives an empty key, which the loader has to recognise as "no such level". The
    // id is copied into a string because this map's lookup needs its own key type.
    AssetKey GetLevelAsset(std::string_view levelId) const override {
        const auto found = keys.find(std::string(levelId));
        return found == keys.end() ? AssetKey() : AssetKey(found->second);
    }
    std::map<std::string, std::string> keys = {{"A", KEY_A},
                                               {"B", KEY_B},
                                               {"Config", KEY_CONFIG},
                                               {"Missing", KEY_MISSING},
                                               {"OtherConfig", KEY_OTHER_CONFIG}};
};

// Two level templates, a level configuration and a catalogue entry whose file is missing; a level
// loader with a level root and a scene level object, both inactive.
class LevelLoaderTest : public test::EngineTest {
protected:
    LevelLoaderTest() {
        RegisterLevelLoadingTypes(types, components);
        // The names registered here are the ones the JSON below uses for components and "$type";
        // changing one side alone would stop those files from resolving.
        types.Register<RecordingLevel>("Tests.Loading.RecordingLevel", "Tests").Base<LevelInfo>();
        components.Add<RecordingLevel>(types);
        types.Register<TestLevelConfig>("Tests.Loading.TestLevelConfig", "Tests")
            .Base<LevelConfig>()
            .Field("m_number", &TestLevelConfig::m_number);
        Write("templates/A.json",
              R"({"root": {"name": "LevelA", "components": [{"type": "Tests.Loading.RecordingLevel"}]}})");
        Write("templates/B.json",
              R"({"root": {"name": "LevelB", "components": [{"type": "Tests.Loading.RecordingLevel"}]}})");
        Write("configs/Config.json", R"({"$type": "Tests.Loading.TestLevelConfig", "m_number": 7})");
        // A plain base configuration, not a TestLevelConfig. It loads properly but does not suit
        // the typed scene level, which the last test relies on.
        Write("configs/Other.json", R"({"$type": "Orvel.GameCore.Gameplay.LevelConfig"})");
        Json catalog = {
            {"assets",
             {{{"key", KEY_A}, {"location", "templates/A.json"}, {"kind", "ObjectTemplate"}},
              {{"key", KEY_B}, {"location", "templates/B.json"}, {"kind", "ObjectTemplate"}},
              {{"key", KEY_CONFIG}, {"location", "configs/Config.json"}, {"kind", "DataAsset"}},
              {{"key", KEY_MISSING}, {"location", "templates/Gone.json"}, {"kind", "ObjectTemplate"}},
              {{"key", KEY_OTHER_CONFIG}, {"location", "configs/Other.json"}, {"kind", "DataAsset"}}}}};
        assets = std::make_shared<AssetSystem>(AssetCatalog(catalog, folder.Path(), "catalog.json"),
                                               ContentTypes{types, components}, loop);
        // The engine services, asset system and table are bound before the loader is injected at
        // the end of this constructor.
        engine.Install(container);
        container.Bind<AssetSystem>().FromInstance(assets);
        container.Bind<ILevelAssetTable>().FromInstance(table);
        InstallLevelLoading(container);

        SceneObject& holder = scenes.CreateObject("Levels");
        root = &scenes.CreateObject("LevelRoot", &holder);
        // Root and scene level start inactive, so finding one active later means that the loader
        // activated it.
        root->SetActive(false);
        SceneObject& sceneLevelObject = scenes.CreateObject("SceneLevel", &holder);
        sceneLevel = &sceneLevelObject.AddComponent<RecordingLevel>();
        sceneLevelObject.SetActive(false);
        loader = &holder.AddComponent<LevelLoader>();
        // Root and scene level are assigned before injection, so the loader is complete when its
        // services arrive.
        loader->m_levelRoot = root;
        loader->m_levelObject = ObjectRef<LevelInfo>(sceneLevel);
        container.Inject(*loader);
    }
    ~LevelLoaderTest() override { RecordingLevel::onInitialize = nullptr; }

    // Creates the missing parent folders. The stream is a temporary that closes at the end of its
    // statement, so the text is on disk before anything reads it.
    void Write(const std::string& location, const std::string& text) {
        const auto path = folder.Path() / location;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

    // Shows the level and runs frames until the callback came; the level it was given.
    LevelInfo* ShowAndWait(const std::string& id, bool reshow = false) {
        bool called = false;
        LevelInfo* shown = nullptr;
        loader->Show(
            id,
            [&](LevelInfo* level) {
                called = true;
                shown = level;
            },
            reshow);
        EXPECT_TRUE(loop.RunUntil([&] { return called; }, 20)) << "no callback for " << id;
        return shown;
    }

    // Counts the current holders of the asset: 0 means released, 1 a load without an instance, 2 a
    // load plus one created level.
    int References(const char* key) const { return assets->ReferenceCount(AssetKey(key)); }

    test::TempFolder folder;
    TypeRegistry types;
    ComponentTypes components;
    DependencyContainer container;
    std::shared_ptr<TableOfLevels> table = std::make_shared<TableOfLevels>();
    std::shared_ptr<AssetSystem> assets;
    SceneObject* root = nullptr;
    RecordingLevel* sceneLevel = nullptr;
    LevelLoader* loader = nullptr;
};

TEST_F(LevelLoaderTest, ShowCreatesTheTemplateUnderTheRootAndHideDestroysIt) {
    auto* level = dynamic_cast<RecordingLevel*>(ShowAndWait("A"));
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Object().Parent(), root);
    EXPECT_TRUE(root->IsActiveSelf());
    EXPECT_EQ(level->initialized, 1);
    EXPECT_EQ(level->BaseLevelConfig(), nullptr) << "a created level gets no configuration";
    EXPECT_TRUE(loader->IsLevelShowed());
    EXPECT_EQ(loader->CurrentLevel(), level);
    EXPECT_TRUE(loader->IsLevel("A"));

    EXPECT_TRUE(loader->TryHideCurrentLevel());
    // The hidden level can still be read here because its object is removed with the next frame.
    // That is also why the root's children are counted only after a frame has run.
    EXPECT_EQ(level->deinitialized, 1);
    EXPECT_FALSE(root->IsActiveSelf());
    EXPECT_FALSE(loader->IsLevelShowed());
    EXPECT_EQ(loader->CurrentLevel(), nullptr);
    EXPECT_EQ(loader->CurrentLevelId(), "A") << "the id stays for the next show";
    Frames(1);
    EXPECT_EQ(root->Children().size(), 0u);
    // The instance's reference is gone and the loader's own remains, so showing the level again
    // needs no new load.
    EXPECT_EQ(References(KEY_A), 1) << "hiding keeps the asset loaded";
    EXPECT_FALSE(loader->TryHideCurrentLevel()) << "nothing is shown";
}

TEST_F(LevelLoaderTest, ShowOfTheShownLevelKeepsItAndReshowInitialisesAFreshCopy) {
    auto* first = dynamic_cast<RecordingLevel*>(ShowAndWait("A"));
    ASSERT_NE(first, nullptr);
    bool calledAtOnce = false;
    // No frame runs between this call and the check, so the callback must come from inside Show.
    loader->Show("A", [&](LevelInfo* level) { calledAtOnce = level == first; });
    EXPECT_TRUE(calledAtOnce) << "the shown level, at once";
    EXPECT_EQ(first->initialized, 1) << "not restarted";

    // Reshow ends the first copy and creates a second one from the asset that is still loaded.
    auto* second = dynamic_cast<RecordingLevel*>(ShowAndWait("A", true));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->deinitialized, 1);
    EXPECT_NE(second, first) << "a created level is made anew";
    EXPECT_EQ(second->initialized, 1);
    // The old copy leaves the hierarchy with this frame; before it, both could still be counted
    // under the root.
    Frames(1);
    EXPECT_EQ(root->Children().size(), 1u) << "the hidden copy is gone";
    EXPECT_TRUE(second->Object().IsActiveInHierarchy());
    EXPECT_EQ(References(KEY_A), 2) << "the loader's load and the one instance";
}

TEST_F(LevelLoaderTest, ShowOfAnotherLevelReleasesThePreviousAssetBeforeTheNextIsCreated) {
    ASSERT_NE(ShowAndWait("A"), nullptr);
    // Starting at −1 separates "the hook did not run" from a measured count of 0.
    int referencesOfAAtShowOfB = -1;
    // The count is taken while B initialises, inside the show. A check after the call could not
    // tell whether A was released before or after B was created.
    RecordingLevel::onInitialize = [&](RecordingLevel&) { referencesOfAAtShowOfB = References(KEY_A); };
    LevelInfo* b = ShowAndWait("B");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Object().Name(), "LevelB");
    EXPECT_EQ(referencesOfAAtShowOfB, 0);
    EXPECT_EQ(loader->Loaders().count("A"), 0u);
    EXPECT_EQ(loader->GetActiveLevelResourceLoader()->Id(), "B");
}

// The level-complete states preload the next level while the current one is shown.
TEST_F(LevelLoaderTest, APreloadedLevelIsShownWithoutASecondLoadAndReleasesTheShownOne) {
    ASSERT_NE(ShowAndWait("A"), nullptr);
    LevelResourceLoader* preloaded = nullptr;
    loader->Load("B", [&](LevelResourceLoader* done) { preloaded = done; });
    ASSERT_TRUE(loop.RunUntil([&] { return preloaded != nullptr; }, 20));
    EXPECT_TRUE(preloaded->IsLoaded().Value());
    EXPECT_EQ(References(KEY_A), 2) << "the shown level stays while the next is preloaded";
    // B has a load but no instance yet, so it counts 1. After the show it counts 2, while A drops
    // from 2 to 0.
    EXPECT_EQ(References(KEY_B), 1);

    int loadings = 0;
    // The subscription starts after the preload has ended, so it counts new loads alone. The
    // handle is kept in a variable so that the subscription lasts through the show.
    Disposable watch = preloaded->CurState().SubscribeChanges(
        [&](LevelResourceLoader::State state) { loadings += state == LevelResourceLoader::State::Loading; });
    bool calledAtOnce = false;
    loader->Show("B", [&](LevelInfo* level) { calledAtOnce = level != nullptr; });
    EXPECT_TRUE(calledAtOnce) << "a preloaded level is shown in the same call";
    EXPECT_EQ(loadings, 0);
    EXPECT_EQ(References(KEY_A), 0);
    EXPECT_EQ(References(KEY_B), 2);
    EXPECT_TRUE(loader->IsLevel("B"));
}

TEST_F(LevelLoaderTest, RequestsForALoadingLevelJoinOneLoadAndAreCalledInOrder) {
    std::vector<std::string> calls;
    // All three requests are made before any frame runs, so the second and third find the load
    // already under way. Each callback adds its own text, which makes order, outcome and repeats
    // visible in one list.
    loader->Show("A", [&](LevelInfo* level) { calls.push_back(level ? "show 1" : "show 1 failed"); });
    loader->Load(
        "A", [&](LevelResourceLoader* done) { calls.push_back(done->IsLoaded().Value() ? "load" : "?"); });
    // Comparing with the current level shows that this request was given the level made by the
    // first show and not a second copy.
    loader->Show(
        "A", [&](LevelInfo* level) { calls.push_back(level == loader->CurrentLevel() ? "show 2" : "?"); });
    std::shared_ptr<LevelResourceLoader> resources = loader->GetLevelResourceLoader("A");
    EXPECT_EQ(resources->CurState().Value(), LevelResourceLoader::State::Loading);
    EXPECT_EQ(References(KEY_A), 1) << "one asset load for all three";
    EXPECT_TRUE(calls.empty()) << "loads end on a later frame";

    ASSERT_TRUE(loop.RunUntil([&] { return calls.size() == 3; }, 20));
    EXPECT_EQ(calls, (std::vector<std::string>{"show 1", "load", "show 2"}));
    EXPECT_EQ(root->Children().size(), 1u) << "the second show found the level shown";
    // Extra frames give a callback that was wrongly queued twice the chance to appear.
    Frames(3);
    EXPECT_EQ(calls.size(), 3u) << "each callback once";
}

TEST_F(LevelLoaderTest, AnUnloadDuringTheLoadWaitsForItThenReleasesTheAsset) {
    std::vector<std::string> calls;
    loader->Load("A", [&](LevelResourceLoader* done) {
        calls.push_back(done->IsLoaded().Value() ? "loaded" : "not loaded");
    });
    // Cancelling is not what happens here: the load runs to its end and reports success first, and
    // then the unload releases the asset. Callers of both requests get an answer.
    loader->TryUnload("A", [&](LevelResourceLoader* done) {
        calls.push_back(done && done->CurState().Value() == LevelResourceLoader::State::None ? "unloaded"
                                                                                             : "?");
    });
    EXPECT_TRUE(calls.empty()) << "the unload waits for the load";
    // The entry must stay while the load is pending, since it holds the waiting callbacks; it
    // disappears once the unload is done.
    EXPECT_EQ(loader->Loaders().count("A"), 1u);

    ASSERT_TRUE(loop.RunUntil([&] { return calls.size() == 2; }, 20));
    EXPECT_EQ(calls, (std::vector<std::string>{"loaded", "unloaded"}));
    EXPECT_EQ(References(KEY_A), 0);
    EXPECT_EQ(loader->Loaders().count("A"), 0u);

    bool calledWithNone = false;
    // Without an entry there is nothing to wait for, so the callback comes within the call, with
    // null.
    loader->TryUnload("A", [&](LevelResourceLoader* done) { calledWithNone = done == nullptr; });
    EXPECT_TRUE(calledWithNone) << "an id without resources";
}

TEST_F(LevelLoaderTest, ALoadAskedForDuringTheUnloadLooksAgainEveryTenthOfASecond) {
    std::shared_ptr<LevelResourceLoader> resources = loader->GetLevelResourceLoader("A");
    bool loaded = false;
    resources->Load([&](LevelResourceLoader&) { loaded = true; });
    ASSERT_TRUE(loop.RunUntil([&] { return loaded; }, 20));

    // A listener of the state asks for the level again while it is being unloaded.
    bool reloaded = false;
    // A negative start marks "not asked yet" and limits the listener to one request, made from
    // inside the unload's own state change.
    double askedAt = -1;
    Disposable watch = resources->CurState().SubscribeChanges([&](LevelResourceLoader::State state) {
        if (state == LevelResourceLoader::State::Unloading && askedAt < 0) {
            askedAt = loop.Time();
            resources->Load([&](LevelResourceLoader& done) { reloaded = done.IsLoaded().Value(); });
        }
    });
    resources->Unload();
    // The unload finishes within the call even though a load was asked for during it. That request
    // is neither dropped nor served at once; it waits for its next look at the state.
    EXPECT_EQ(resources->CurState().Value(), LevelResourceLoader::State::None);
    EXPECT_EQ(References(KEY_A), 0);

    // A frame lasts 1/60 s, as the 120 frames for 2 s in the time-out test show. Five frames make
    // about 0.083 s, short of the 0.1 s wait, and the sixth reaches it.
    Frames(5);
    EXPECT_EQ(resources->CurState().Value(), LevelResourceLoader::State::None) << "still waiting";
    Frames(1);
    EXPECT_NEAR(loop.Time() - askedAt, 0.1, 1e-9);
    EXPECT_EQ(resources->CurState().Value(), LevelResourceLoader::State::Loading)
        << "looked again after 0.1 s";
    ASSERT_TRUE(loop.RunUntil([&] { return reloaded; }, 20));
    EXPECT_EQ(References(KEY_A), 1);
}

// A level that cannot be had never holds its caller: the callback comes once, without a level.
TEST_F(LevelLoaderTest, ALevelThatDoesNotLoadIsLoggedAndTheCallerGoesOn) {
    struct Case {
        const char* id;
        const char* error;
        // The most frames the case may take before its callback. With 0 the waiting loop does not
        // run, so the callback has to come from within Show.
        int maxFrames;
    };
    // A short time-out keeps the never-ending case to 120 frames. The value also appears in the
    // expected message as "2 s".
    loader->m_loadTimeoutSeconds = 2.0f;
    for (const Case& c : std::vector<Case>{
             {"Unknown", "Level 'Unknown' cannot load: the level asset table has no such level", 0},
             {"Missing", "Level 'Missing' failed to load", 5},
             {"A", "Level 'A' did not load within 2 s", 120}}) {
        SCOPED_TRACE(c.id);
        const bool neverEnds = std::string(c.id) == "A";
        // A latency of a million frames keeps A from finishing within the test, so the time-out is
        // what ends it. The other cases use no extra latency and fail for their own reasons.
        assets->SetLatencyFrames(neverEnds ? 1000000 : 0);
        int calls = 0;
        bool withLevel = true;
        loader->Show(c.id, [&](LevelInfo* level) {
            ++calls;
            withLevel = level != nullptr;
        });
        int frames = 0;
        for (; calls == 0 && frames < c.maxFrames; ++frames) {
            Frames(1);
        }
        EXPECT_EQ(calls, 1) << "after " << frames << " frames";
        if (neverEnds) {
            EXPECT_EQ(frames, 120) << "given up after the 2 s time-out, not before";
        }
        // Two more frames would reveal a second callback, for example one from the failed load
        // after the caller was already answered.
        Frames(2);
        EXPECT_EQ(calls, 1) << "once";
        EXPECT_FALSE(withLevel);
        EXPECT_EQ(log.Count(LogSeverity::Error, c.error), 1u);
        EXPECT_FALSE(loader->IsLevelShowed());
        // A failed level returns to the state of one that was not loaded, which is what allows the
        // new attempt at the end.
        EXPECT_EQ(loader->GetLevelResourceLoader(c.id)->CurState().Value(), LevelResourceLoader::State::None);
    }
    EXPECT_EQ(assets->LoadedCount(), 0u) << "a given-up load holds nothing";

    // Level A timed out just before. Loading it again with normal latency shows that the failure
    // is not remembered.
    assets->SetLatencyFrames(0);
    EXPECT_NE(ShowAndWait("A"), nullptr) << "a later request tries again";
}

TEST_F(LevelLoaderTest, AnAssetThatIsNoTemplateConfiguresTheSceneLevel) {
    // The asset is a data asset and not an object template, so nothing is created. The loader
    // activates the scene level and hands it the loaded configuration, while the level root stays
    // off.
    LevelInfo* shown = ShowAndWait("Config");
    ASSERT_EQ(shown, sceneLevel);
    EXPECT_TRUE(sceneLevel->Object().IsActiveSelf());
    ASSERT_NE(sceneLevel->Config(), nullptr);
    EXPECT_EQ(sceneLevel->Config()->m_number, 7);
    EXPECT_FALSE(root->IsActiveSelf());

    // Moving on to a created level ends the scene level without destroying it: it is
    // deinitialised, loses its configuration and is switched off, ready for the next
    // configuration.
    ASSERT_NE(ShowAndWait("A"), nullptr);
    EXPECT_EQ(sceneLevel->deinitialized, 1);
    EXPECT_EQ(sceneLevel->Config(), nullptr);
    EXPECT_FALSE(sceneLevel->Object().IsActiveSelf());
    EXPECT_EQ(References(KEY_CONFIG), 0);

    // A configuration the level cannot take is logged; the level is still shown.
    ASSERT_EQ(ShowAndWait("OtherConfig"), sceneLevel);
    // The base accessor returns what was given, while the typed one is null because the object is
    // not a TestLevelConfig. Code in a level must therefore expect a null typed configuration.
    EXPECT_NE(sceneLevel->BaseLevelConfig(), nullptr);
    EXPECT_EQ(sceneLevel->Config(), nullptr);
    EXPECT_EQ(log.Count(LogSeverity::Error, "was given a configuration of the wrong type"), 1u);
}

}  // namespace
}  // namespace tidora
