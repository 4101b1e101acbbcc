/*
 * Runs the module system end to end over the fixture's content: loading by configuration, showing
 * and hiding, unloading, subscription stages and the application sub-loader. A test calls Build
 * with its configurations, which fills and builds the application container, then runs load
 * commands through the frame loop and checks the registry of modules, the order of events and the
 * log. What a test binds for the container itself to use goes in around Build, while services
 * bound by the fixture can be resolved only after it. Destruction and loader callbacks happen at
 * the end of a frame, so several checks need extra frames first.
 */
#include <gmock/gmock.h>

#include <cstdlib>
#include "ModulesTestSupport.h"

#include "core/modules/ModuleShowValidator.h"
#include "core/modules/ModulesAppSubLoader.h"
#include "core/modules/ShowModuleSignal.h"
#include "data/DataModel.h"
#include "platform/localization/LanguageSource.h"

namespace tidora::modules_test {
namespace {

using ::testing::ElementsAre;
using Mode = LoadingModuleConfig::Mode;

TEST_F(ModulesTest, ConfigurationWithAKeyAndScenesLoadsOnlyTheTemplate) {
    Build({Config("TestModule", Mode::All, TEMPLATE_KEY, {"Parts"})});
    // Taken after Build and before the load, so a scene opened for "Parts" would show up as a
    // difference.
    const int scenesBefore = scenes.SceneCount();
    ASSERT_TRUE(Run(LoadOne("TestModule")));

    EXPECT_EQ(scenes.SceneCount(), scenesBefore) << "the scenes are ignored";
    std::shared_ptr<Module> module = controller->Container().GetModule("TestModule");
    ASSERT_NE(module, nullptr);
    ASSERT_NE(module->Context(), nullptr);
    EXPECT_EQ(module->Context()->GetKind(), ModuleContext::Kind::Object);
    EXPECT_EQ(module->CurrentSubscriptionStage(), SubscriptionStage::Inactive);
    // Found in its own container as Module, by its name and as its own class.
    DependencyContainer& own = *module->Container();
    EXPECT_EQ(own.Resolve<Module>(), module);
    EXPECT_EQ(own.Resolve<Module>("TestModule"), module);
    EXPECT_EQ(own.Resolve<TestModule>(), module);
}

TEST_F(ModulesTest, OnStartLoadsOnlyModulesMarkedToLoadOnStart) {
    Build({Config("TestModule", Mode::UnloadOnHide, TEMPLATE_KEY)});
    struct Case {
        bool onStart;
        bool completesInsideExecute;
        size_t registered;
    };
    // UnloadOnHide is not a mode that loads on start, so with onStart true the command completes
    // inside Execute and registers nothing. With onStart false the same configuration loads over
    // later frames and one container is registered. The skipped load has to run first: both cases
    // share one registry, whose count would otherwise already be 1.
    for (const Case& c : {Case{true, true, 0}, Case{false, false, 1}}) {
        std::shared_ptr<AbstractCommand> command = LoadOne("TestModule", c.onStart);
        command->Execute();
        EXPECT_EQ(command->IsCompleted(), c.completesInsideExecute) << c.onStart;
        // For the skipped load the condition already holds; the real load gets up to 30 frames.
        loop.RunUntil([&] { return command->IsCompleted(); }, 30);
        EXPECT_EQ(controller->Container().ModuleContainersCount(), c.registered) << c.onStart;
    }
}

TEST_F(ModulesTest, SceneModuleInstallsModuleThenViewThenUiAndStrayPartsLast) {
    Build({Config("TestModule", Mode::LoadOnStart, {}, {"Parts"})});
    ASSERT_TRUE(Run(LoadOne("TestModule")));

    // The scene file lists Ui, Stray, View, Module, so this order comes from sorting the parts by
    // kind. A part of unknown kind is still installed, after the known ones, and costs one error
    // in the log.
    EXPECT_THAT(Installed(), ElementsAre("TestModule", "TestView", "TestUi", "StrayPart"));
    EXPECT_EQ(log.Count(LogSeverity::Error, "Unknown base type for"), 1u);
    auto record = controller->Container().GetContainer("TestModule");
    ASSERT_NE(record, nullptr);
    EXPECT_NE(record->View, nullptr);
    EXPECT_NE(record->Ui, nullptr);
    ASSERT_NE(record->Module->Context(), nullptr);
    EXPECT_EQ(record->Module->Context()->GetKind(), ModuleContext::Kind::Scene);
}

TEST_F(ModulesTest, UnloadOnHideUnloadsAfterHideAndOtherModulesStayToShowAgain) {
    // Both modules are shown and hidden in the same way below, so the difference in their modes
    // alone decides which one is unloaded.
    Build({Config("TestModule", Mode::UnloadOnHide, TEMPLATE_KEY),
           Config("OtherModule", Mode::LoadOnStart, OTHER_TEMPLATE_KEY)});
    ASSERT_TRUE(Run(LoadOne("TestModule")));
    ASSERT_TRUE(Run(LoadOne("OtherModule")));
    std::vector<std::string> events;
    Disposable shown =
        controller->OnModuleShowEvent.Subscribe([&](Module& m) { events.push_back("show " + m.TypeName()); });
    Disposable hidden =
        controller->OnModuleHideEvent.Subscribe([&](Module& m) { events.push_back("hide " + m.TypeName()); });
    Disposable removed = controller->ModuleRemoveEvent.Subscribe(
        [&](Module& m) { events.push_back("remove " + m.TypeName()); });
    // The shared pointer keeps the object alive after the registry has dropped it, so deInits can
    // still be read at the end. The cast holds because the template's module part is a TestModule.
    auto test = std::static_pointer_cast<TestModule>(controller->Container().GetModule("TestModule"));

    for (const char* name : {"TestModule", "OtherModule"}) {
        bool wasShown = false;
        // The callback has to run before ShowRegisteredModule returns, because wasShown is read
        // right after it with no frame in between.
        ASSERT_TRUE(controller->ShowRegisteredModule(name, nullptr, [&](bool ok) { wasShown = ok; }));
        EXPECT_TRUE(wasShown);
        EXPECT_TRUE(controller->HideRegisteredModule(name));
    }
    // The test steps no frame inside the loop, which is why the removal of TestModule is recorded
    // after the show and hide of OtherModule and not straight after its own hide.
    Frames(2);
    // The unloaded object is destroyed at the end of the frame, which takes it out of the registry.
    EXPECT_THAT(events, ElementsAre("show TestModule", "hide TestModule", "show OtherModule",
                                    "hide OtherModule", "remove TestModule"));
    EXPECT_EQ(controller->Container().TryGetModule("TestModule"), nullptr);
    EXPECT_EQ(test->deInits, 1);
    EXPECT_EQ(assets->ReferenceCount(AssetKey(TEMPLATE_KEY)), 0) << "template and instance released";
    EXPECT_TRUE(controller->ShowRegisteredModule("OtherModule", nullptr));
    EXPECT_TRUE(controller->Container().GetModule("OtherModule")->IsShowed().Value());
}

TEST_F(ModulesTest, ActiveModuleIsTheEarliestRegisteredShownOne) {
    Build({Config("TestModule", Mode::LoadOnStart, TEMPLATE_KEY),
           Config("OtherModule", Mode::LoadOnStart, OTHER_TEMPLATE_KEY)});
    // Both configurations load on start, so one start loader registers them in list order,
    // TestModule first.
    ASSERT_TRUE(Run(controller->GetModulesLoader(true)));
    ModulesContainer& registry = controller->Container();
    // Modules that are loaded but not shown do not count as active.
    EXPECT_EQ(registry.GetActiveModule(), nullptr);
    // The modules are shown in the reverse of their registration order, so the first one shown is
    // not the expected answer.
    controller->ShowRegisteredModule("OtherModule", nullptr);
    controller->ShowRegisteredModule("TestModule", nullptr);
    EXPECT_EQ(registry.GetActiveModule(), registry.GetModule("TestModule"));
    EXPECT_EQ(registry.GetModule("Missing"), nullptr);
    EXPECT_EQ(log.Count(LogSeverity::Error, "Module 'Missing' not found"), 1u);
}

TEST_F(ModulesTest, StartLoaderLoadsDataModelsFirstAndGoesOnPastABrokenModule) {
    struct Record {};
    struct Model : DataModelOf<Record> {};
    types.Register<Record>("Tests.Modules.Record", "Tests");
    // The name registered here is also the preferences key under which the model is stored, as
    // checked below.
    types.Register<Model>("Tests.Modules.Model", "Tests");
    Build({Config("NoInstaller", Mode::LoadOnStart, BROKEN_TEMPLATE_KEY),
           Config("TestModule", Mode::LoadOnStart, TEMPLATE_KEY)});
    // Bound after the build, as a module installer would have bound it before.
    auto model = std::make_shared<Model>();
    project.Bind<DataModel>().FromInstance(model);
    // The container is already built at this point, so the model is injected by hand before the
    // start loader uses it.
    project.Inject(std::static_pointer_cast<DataModel>(model));

    // The broken configuration comes first in the list, so TestModule can load only if the
    // sequence goes on after the failure. The result must still be true: one broken module does
    // not fail the whole start.
    ASSERT_TRUE(Run(controller->GetModulesLoader(true)));
    // The preferences start out empty, so the model is created anew and written back. Record has
    // no fields, hence the stored text "{}".
    EXPECT_TRUE(model->JustCreate());
    EXPECT_EQ(preferences->GetString("Tests.Modules.Model", ""), "{}");
    EXPECT_EQ(log.Count(LogSeverity::Error, "has no TemplateModuleInstaller"), 1u);
    EXPECT_NE(controller->Container().TryGetModule("TestModule"), nullptr) << "later modules still load";
}

TEST_F(ModulesTest, OnDemandLoaderCallsBackAtTheEndOfTheNextFrameAndDuplicateNamesFindNothing) {
    Build({Config("TestModule", Mode::UnloadOnHide, TEMPLATE_KEY), Config("Twice", Mode::All),
           Config("Twice", Mode::All), Config("Broken", Mode::UnloadOnHide, BROKEN_TEMPLATE_KEY)});
    auto loader = project.Resolve<ModulesLoader>();
    // With two configurations of one name the lookup does not pick either: it returns null and
    // logs one error. An unknown name gives no loader either, so callers have to check for null in
    // both cases.
    EXPECT_EQ(loader->GetLoadModuleConfig("Twice"), nullptr);
    EXPECT_EQ(log.Count(LogSeverity::Error, "More than one module configuration is named 'Twice'"), 1u);
    EXPECT_EQ(loader->GetModuleLoader("Nobody", nullptr), nullptr);

    std::shared_ptr<LoadingModuleConfig> received;
    std::shared_ptr<AbstractCommand> command =
        loader->GetModuleLoader("TestModule", [&](auto config) { received = std::move(config); });
    command->Execute();
    ASSERT_TRUE(loop.RunUntil([&] { return command->IsCompleted(); }, 30));
    // Completion of the command does not deliver the configuration yet; that takes one more frame,
    // so the pointer is still null here and set after Frames(1).
    EXPECT_EQ(received, nullptr);
    Frames(1);
    ASSERT_NE(received, nullptr);
    EXPECT_EQ(received->Name(), "TestModule");

    // Loads that have called back keep nothing (failed ones included).
    int calls = 0;
    // The results of these loads are not checked. What counts is that five loads give five
    // callbacks, one each, and that none is left pending two frames later.
    for (int i = 0; i < 5; ++i) {
        Run(loader->GetModuleLoader("Broken", [&](auto) { ++calls; }));
    }
    Frames(2);
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(loader->PendingCallbackCount(), 0u);
}

TEST_F(ModulesTest, SubscriptionsEndWithTheStageTheyWereMadeIn) {
    Build({Config("TestModule", Mode::LoadOnStart, TEMPLATE_KEY)});
    ASSERT_TRUE(Run(LoadOne("TestModule")));
    auto module = controller->Container().GetModule("TestModule");
    Subject<int> source;
    std::vector<std::string> heard;
    // Made while the module is inactive, this subscription lasts through show and hide, while the
    // one made during the show ends with Hide. Value 1 reaches both in the order they subscribed
    // and value 2 only this one, which gives "inactive", "show", "inactive".
    module->Subscribe(source, [&](const int&) { heard.push_back("inactive"); });
    controller->ShowRegisteredModule("TestModule", nullptr);
    EXPECT_EQ(module->CurrentSubscriptionStage(), SubscriptionStage::Show);
    module->Subscribe(source, [&](const int&) { heard.push_back("show"); });
    source.OnNext(1);
    module->Hide();
    source.OnNext(2);
    EXPECT_THAT(heard, ElementsAre("inactive", "show", "inactive"));
    EXPECT_EQ(module->BaseArgs(), nullptr);
    EXPECT_TRUE(module->LoadingAssets().Value()) << "never reset";

    // Destroying the root ends the inactive stage as well. It takes effect by the end of the next
    // frame, so value 3 finds no listener and the list stays at three entries.
    module->Object().Root().Destroy();
    Frames(1);
    source.OnNext(3);
    EXPECT_EQ(heard.size(), 3u);
    EXPECT_EQ(module->CurrentSubscriptionStage(), SubscriptionStage::None);
    EXPECT_EQ(controller->Container().ModuleContainersCount(), 0u) << "the registrator took it out";
}

// The module sub-loader's progress steps, and a module that holds the loading screen.
TEST_F(ModulesTest, SubLoaderStepsProgressAndWaitsForModulesThatHoldTheLoadingScreen) {
    // What one pass of the sub-loader produced. The local name hides the fixture's Run method, so
    // the command is executed and stepped by hand below.
    struct Run {
        std::vector<float> steps;
        uint64_t modulesLoaded = 0;
        uint64_t mainShown = 0;
    };
    Build({Config("WaitingModule", Mode::LoadOnStart, {}, {"Waiting"})});
    std::vector<Run> runs;
    // The pass without waiting measures the normal distance between load and show; the pass with 3
    // frames is compared with it.
    for (int frames : {0, 3}) {
        // Set before the load, because the module compares its own count of calls with this shared
        // value as soon as it is asked.
        WaitingModule::Frames() = frames;
        auto subLoader = std::make_shared<ModulesAppSubLoader>(project);
        Run run;
        Disposable progress = subLoader->LoadingProgress().SubscribeChanges([&](const float& value) {
            run.steps.push_back(value);
            // The comparison is exact, so the sub-loader has to report this very float. Otherwise
            // mainShown would stay 0 and the frame difference at the end would mean nothing.
            if (value == 0.95f) {
                run.mainShown = loop.FrameCount();
            }
        });
        // The handlers write into run by reference. The disposables are declared after run, so
        // they are destroyed before it.
        Disposable added =
            controller->ModuleAddedEvent.Subscribe([&](Module&) { run.modulesLoaded = loop.FrameCount(); });
        std::shared_ptr<AbstractCommand> command = subLoader->GetLoader();
        bool result = false;
        Disposable done = command->SubscribeCompleted([&](ICommand&, bool ok) { result = ok; });
        command->Execute();
        ASSERT_TRUE(loop.RunUntil([&] { return command->IsCompleted(); }, 60));
        EXPECT_TRUE(result);
        EXPECT_EQ(loop.TargetFrameRate(), 60);
        EXPECT_TRUE(controller->Container().GetModule("WaitingModule")->IsShowed().Value())
            << "the main module";
        // Copied only after the command has completed, when the handlers have filled in all three
        // fields.
        runs.push_back(run);
        // The next pass needs a new WaitingModule, whose count of calls starts at 0 again, so the
        // scene is unloaded and gets two frames to go away.
        scenes.UnloadSceneAsync("Waiting");
        Frames(2);
    }
    for (const Run& run : runs) {
        EXPECT_THAT(run.steps, ElementsAre(0.45f, 0.75f, 0.95f, 1.0f));
    }
    // Absolute frame numbers differ between the passes, so the distances are compared. If the
    // first pass takes 2 frames from the added module to the 0.95 step, the second has to take 5.
    EXPECT_EQ(runs[1].mainShown - runs[1].modulesLoaded, runs[0].mainShown - runs[0].modulesLoaded + 3);
}

// The main module is shown through a show operation: loaded when it was not loaded on start,
// refused by its validator, announced by ShowModuleSignal.
struct MainModuleCase {
    const char* name;
    Mode mode;
    bool refused;
    bool shown;
    int signals;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failures
// instead of the bytes of the struct.
void PrintTo(const MainModuleCase& c, std::ostream* out) {
    *out << c.name;
}

// Adds a parameter to the module fixture, so each case starts with its own container and its own
// temporary content.
class SubLoaderMainModuleTest : public ModulesTest, public ::testing::WithParamInterface<MainModuleCase> {};

// Refuses whatever arguments it gets, so the show operation ends with no shown module and no
// signal.
class RefuseAll : public ModuleShowValidator {
public:
    bool CanShow(std::shared_ptr<BaseModule::AbstractArgs>) override { return false; }
};

TEST_P(SubLoaderMainModuleTest, ShowsTheMainModuleThroughAShowOperation) {
    const MainModuleCase& c = GetParam();
    std::shared_ptr<LoadingModuleConfig> main = Config("TestModule", c.mode, TEMPLATE_KEY);
    if (c.refused) {
        main->m_validator = std::make_shared<RefuseAll>();
    }
    Build({main});
    int signals = 0;
    // The bus is bound inside Build, so the listener can be added only after it. It is added
    // before the loader runs, so that no signal is missed.
    Disposable listener =
        project.Resolve<SignalBus>()->Subscribe<ShowModuleSignal>([&](const ShowModuleSignal& signal) {
            EXPECT_EQ(signal.ModuleName, "TestModule");
            ++signals;
        });
    auto subLoader = std::make_shared<ModulesAppSubLoader>(project);
    // Success is expected for the refused case too: a main module that its validator turns down
    // does not fail the loading.
    EXPECT_TRUE(Run(subLoader->GetLoader()));
    Frames(3);  // the show operation starts at the end of the next frame

    std::shared_ptr<Module> module = controller->Container().TryGetModule("TestModule");
    // The null check makes a module that is not registered count as not shown, so IsShowed is not
    // called on a null pointer.
    EXPECT_EQ(module && module->IsShowed().Value(), c.shown);
    EXPECT_EQ(signals, c.signals);
}

// The last argument turns the case name into the suffix of the test name, so the names have to be
// unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Main, SubLoaderMainModuleTest,
    ::testing::Values(MainModuleCase{"LoadedOnStart", Mode::LoadOnStart, false, true, 1},
                      MainModuleCase{"LoadedOnDemand", Mode::UnloadOnHide, false, true, 1},
                      MainModuleCase{"RefusedByItsValidator", Mode::LoadOnStart, true, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tidora::modules_test

namespace tidora::modules_test {
namespace {

TEST_F(ModulesTest, SubLoaderListsTheLanguageSourceAndPicksTheDeviceLanguageOrEnglish) {
    auto localization = std::make_shared<Localization>();
    auto source = std::make_shared<StringTableSource>("Tables");
    source->SetTable("English", {{"hello", "Hello"}});
    source->SetTable("German", {{"hello", "Hallo"}});
    // Both are bound before Build. The source goes in under the sub-loader's own identifier, which
    // tells it apart from other sources.
    project.Bind<Localization>().FromInstance(localization);
    project.Bind<ILanguageSource>()
        .WithId(std::string(ModulesAppSubLoader::LANGUAGE_SOURCE_ID))
        .FromInstance(source);
    // Without configurations there is no main module, and the loader still has to succeed.
    Build({});

    // The text is copied at once, because the pointer from getenv may stop being valid when setenv
    // changes the variable. Afterwards the pointer is only tested for null, which tells an unset
    // variable from an empty one when the old state is restored.
    const char* saved = std::getenv("LANGUAGE");
    const std::string previous = saved ? saved : "";
    struct Case {
        const char* device;
        const char* chosen;
    };
    // There is a German table, so "de" selects it; there is none for "ja", so English is taken.
    // Both passes use the same localization with a new sub-loader, which is why the source could
    // end up listed twice.
    for (const Case& c : {Case{"de", "German"}, Case{"ja", "English"}}) {
        setenv("LANGUAGE", c.device, 1);
        auto subLoader = std::make_shared<ModulesAppSubLoader>(project);
        ASSERT_TRUE(Run(subLoader->GetLoader()));
        EXPECT_EQ(subLoader->Language(), c.chosen) << c.device;
        EXPECT_EQ(localization->CurrentLanguage(), c.chosen) << c.device;
    }
    saved ? setenv("LANGUAGE", previous.c_str(), 1) : unsetenv("LANGUAGE");
    EXPECT_TRUE(localization->HasGlobalSource("Tables"));
    EXPECT_EQ(localization->GlobalSources().size(), 1u) << "listed once";
}

}  // namespace
}  // namespace tidora::modules_test
