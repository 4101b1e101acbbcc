/*
 * Drives the controller's show, hide and switch operations frame by frame and checks on which
 * frame their effects land. A test builds the container from module configs, starts an operation,
 * follows it with an Outcome, then advances the loop and compares the outcome, the recorded show
 * and hide events and the state of the loading cover. An operation does its work in later frames,
 * so a test can still chain, subscribe or change a validator between starting it and running the
 * loop. The expected offsets assume 60 frames per second: 0.1 s is 6 frames and 0.5 s is 30.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/modules/ModuleOperationsTestSupport.h"

namespace tidora::modules_test {
namespace {

using ::testing::ElementsAre;
using Mode = LoadingModuleConfig::Mode;

// Builds the text that the fixture's event handlers record, so At("show TestModule", 7) gives
// "show TestModule @7". The format must stay identical to the one in BuildWithUi, or the
// comparisons on events fail.
std::string At(const char* what, uint64_t frame) {
    return std::string(what) + " @" + std::to_string(frame);
}

// The module is loaded beforehand, so the operation has nothing to wait for and its cover request
// can be withdrawn before the panel appears.
TEST_F(ModuleOperationsTest, ShowStartsAtTheEndOfTheNextFrameAndCancelsTheCoverItNoLongerNeeds) {
    BuildWithUi({Config("TestModule", Mode::LoadOnStart, TEMPLATE_KEY)});
    ASSERT_TRUE(Run(LoadOne("TestModule")));
    std::shared_ptr<Module> module = controller->Container().GetModule("TestModule");
    std::vector<bool> shownAtLateUpdate;
    // Samples the module in LateUpdate. One false sample together with a show event carrying the
    // same frame number proves that the show comes after LateUpdate within that frame.
    Disposable late = loop.AddPhaseHandler(FramePhase::LateUpdate,
                                           [&] { shownAtLateUpdate.push_back(module->IsShowed().Value()); });
    int loadingShows = 0;
    // The cast is null for other panels, so the comparison adds 1 for a loading panel and 0 for
    // the rest.
    Disposable panels = ui->EventPanelShow.Subscribe(
        [&](UIPanel& panel) { loadingShows += dynamic_cast<LoadingPanel*>(&panel) != nullptr; });

    // Taken before any frame runs, so the first frame the operation can act in is executed + 1.
    const uint64_t executed = loop.FrameCount();
    std::shared_ptr<ShowModuleOperation> operation = controller->TryShowModule("TestModule", nullptr);
    ASSERT_NE(operation, nullptr);
    auto outcome = Follow(operation);
    operation.reset();  // an executed operation runs on without its caller
    Frames(1);
    EXPECT_THAT(shownAtLateUpdate, ElementsAre(false)) << "nothing happens before the end of the next frame";
    EXPECT_THAT(events, ElementsAre(At("show TestModule", executed + 1)));
    EXPECT_EQ(outcome->result, true);
    EXPECT_EQ(outcome->frame, executed + 1);
    // Sixty frames are one second, longer than the 0.5 s spinner delay, so a cover that had not
    // been cancelled would have had time to show up.
    Frames(60);
    EXPECT_EQ(loadingShows, 0) << "the cover asked for in the first step was cancelled before it appeared";
    EXPECT_FALSE(LoadingRequested());
    EXPECT_EQ(outcome->completions, 1);
}

TEST_F(ModuleOperationsTest, DontHideLoadingInTheSignalKeepsTheCoverUntilAHideLoadingOperation) {
    BuildWithUi({Config("TestModule", Mode::LoadOnStart, TEMPLATE_KEY)});
    ASSERT_TRUE(Run(LoadOne("TestModule")));
    std::vector<std::string> signalled;
    // The signal is raised inside TryShowModule, before any frame runs, so the listener has to be
    // in place before the call. The signal carries the running operation, which lets a listener
    // change how it ends.
    Disposable listener = bus->Subscribe<ShowModuleSignal>([&](const ShowModuleSignal& signal) {
        signalled.push_back(signal.ModuleName);
        signal.Operation->DontHideLoading();
    });
    auto outcome = Follow(controller->TryShowModule("TestModule", nullptr));
    EXPECT_THAT(signalled, ElementsAre("TestModule"));
    Frames(90);
    EXPECT_EQ(outcome->result, true);
    EXPECT_TRUE(controller->Container().GetModule("TestModule")->IsShowed().Value());
    // Asks for the panel itself and not just a pending request, so that the hide operation below
    // has a real cover to take down.
    ASSERT_TRUE(LoadingPanelUp()) << "the cover stays up after the module is shown";

    std::shared_ptr<HideLoadingOperation> hide = project.Resolve<HideLoadingOperation::Factory>()->Create();
    // Follows the operation before Execute, since this one is created by hand and has not been
    // started by the controller.
    auto hidden = Follow(hide);
    hide->Execute();
    Frames(10);
    EXPECT_EQ(hidden->result, true);
    EXPECT_FALSE(LoadingRequested());
}

TEST_F(ModuleOperationsTest, ShowingAShownModuleAgainLoadsNothingAndRaisesNoSecondShowEvent) {
    BuildWithUi({Config("TestModule", Mode::LoadOnStart, TEMPLATE_KEY)});
    ASSERT_TRUE(Run(LoadOne("TestModule")));
    // Counting starts after the initial load, so a non-zero value would mean that one of the two
    // shows registered a module again.
    int added = 0;
    Disposable onAdded = controller->ModuleAddedEvent.Subscribe([&](Module&) { ++added; });
    // The reference count after the load is the baseline. A second load of the template that was
    // not released would raise it.
    const int references = assets->ReferenceCount(AssetKey(TEMPLATE_KEY));
    auto first = Follow(controller->TryShowModule("TestModule", nullptr));
    Frames(2);
    auto second = Follow(controller->TryShowModule("TestModule", nullptr));
    // Read after the second request but before the loop moves, so it is still the frame in which
    // that request was made.
    const uint64_t executed = loop.FrameCount();
    Frames(2);
    EXPECT_EQ(first->result, true);
    EXPECT_EQ(second->result, true);
    EXPECT_EQ(second->frame, executed + 1) << "the registered module reports its assets at once";
    EXPECT_EQ(added, 0);
    EXPECT_EQ(assets->ReferenceCount(AssetKey(TEMPLATE_KEY)), references);
    EXPECT_EQ(events.size(), 1u) << "IsShowed stays true: no second show event";
}

// The config says UnloadOnHide, yet the module stays registered: the unload follows a real change
// from shown to hidden, and here there is none. The hide signal is raised all the same.
TEST_F(ModuleOperationsTest, HideOfAModuleNotShownSucceedsAndChangesNothing) {
    BuildWithUi({Config("TestModule", Mode::UnloadOnHide, TEMPLATE_KEY)});
    ASSERT_TRUE(Run(LoadOne("TestModule")));
    std::vector<std::string> signalled;
    Disposable listener = bus->Subscribe<HideModuleSignal>(
        [&](const HideModuleSignal& signal) { signalled.push_back(signal.ModuleName); });
    auto outcome = Follow(controller->HideModule("TestModule"));
    Frames(3);
    EXPECT_EQ(outcome->result, true);
    EXPECT_THAT(signalled, ElementsAre("TestModule"));
    EXPECT_TRUE(events.empty());
    EXPECT_NE(controller->Container().TryGetModule("TestModule"), nullptr) << "not unloaded";

    // An unknown name gives no operation at all, only a log entry, so callers have to check the
    // result before they follow or chain it.
    EXPECT_EQ(controller->HideModule("NoSuchModule"), nullptr);
    EXPECT_TRUE(log.Contains("'NoSuchModule' not found"));
}

// A switch from TestModule to SlowModule (loaded on demand) whose assets take `seconds`.
struct SwitchCase {
    const char* name;
    float seconds;
    // Whether the load lasts long enough for the spinner to appear, which selects the expected
    // order of the two events.
    bool spinner;
};
// GoogleTest finds this overload through the namespace of the type and prints the case name in
// failures instead of raw bytes.
void PrintTo(const SwitchCase& param, std::ostream* out) {
    *out << param.name;
}

class ModuleSwitchTimingTest : public ModuleOperationsTest,
                               public ::testing::WithParamInterface<SwitchCase> {};

// Checks both orders of a switch. Under the delay the old module stays visible until the new one
// is shown, and both events fall in the final frame. Over the delay the old module is hidden once
// the spinner covers the screen, and the new one follows when its assets are ready.
TEST_P(ModuleSwitchTimingTest, OldModuleGoesAfterTheNewOneOrBehindTheSpinner) {
    const SwitchCase& param = GetParam();
    // Set before anything is loaded, because the module is created from its template and the test
    // has no instance to configure.
    SlowModule::Seconds() = param.seconds;
    BuildWithUi({Config("TestModule", Mode::UnloadOnHide, TEMPLATE_KEY),
                 Config("SlowModule", Mode::UnloadOnHide, SLOW_TEMPLATE_KEY)});
    ShowNow("TestModule");
    // Zero means "not seen" for these three frame numbers.
    uint64_t spinnerFrame = 0;
    uint64_t visualFrame = 0;
    uint64_t coverHideFrame = 0;
    Disposable late = loop.AddPhaseHandler(FramePhase::LateUpdate, [&] {
        LoadingPanel* loading = ui->TryGetPanel<LoadingPanel>();
        // Keeps only the first frame in which the spinner is on. The panel can exist before that,
        // so its presence alone is not enough.
        if (spinnerFrame == 0 && loading != nullptr && loading->ShowLoading()) {
            spinnerFrame = loop.FrameCount();
        }
    });
    Disposable visual = awaiter->LoadingVisualShow.Subscribe([&] { visualFrame = loop.FrameCount(); });
    Disposable hides = bus->Subscribe<StartHidePanelSignal>([&](const StartHidePanelSignal& signal) {
        if (dynamic_cast<LoadingPanel*>(signal.Panel) != nullptr) {
            coverHideFrame = loop.FrameCount();
        }
    });

    std::shared_ptr<HideModuleOperation> operation = controller->HideModule("TestModule");
    // The show is attached before the loop runs, while the hide has not yet touched the module.
    ASSERT_TRUE(operation->AndShowModule("SlowModule", nullptr));
    auto outcome = Follow(operation);
    ASSERT_TRUE(loop.RunUntil([&] { return outcome->result.has_value(); }, 300));
    // Leaves time for the cover to go. With a 0.7 s load the switch ends around frame 42, while
    // the spinner that appeared around frame 30 stays until about frame 60, so 40 more frames
    // reach past it.
    Frames(40);

    EXPECT_EQ(outcome->result, true);
    EXPECT_EQ(outcome->completions, 1);
    // A fatal check, because the code below indexes both events.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_NE(controller->Container().TryGetModule("SlowModule"), nullptr);
    EXPECT_EQ(controller->Container().TryGetModule("TestModule"), nullptr) << "unloaded after its hide";
    EXPECT_FALSE(LoadingRequested());
    if (!param.spinner) {
        EXPECT_EQ(spinnerFrame, 0u);
        // Searching backwards from position 0 can only match at the start, so a result of 0 means
        // the text begins with this prefix.
        EXPECT_EQ(events[0].rfind("show SlowModule", 0), 0u) << events[0];
        EXPECT_EQ(events[1], At("hide TestModule", outcome->frame)) << "hidden by the final step";
        EXPECT_EQ(events[0], At("show SlowModule", outcome->frame));
        return;
    }
    ASSERT_NE(spinnerFrame, 0u);
    EXPECT_EQ(visualFrame, spinnerFrame + 6) << "the visual is announced 0.1 s after the spinner appears";
    EXPECT_EQ(events[0], At("hide TestModule", visualFrame)) << "hidden as soon as the spinner is visible";
    // Only the prefix is compared, since the frame of the show depends on the load time and not on
    // the spinner.
    EXPECT_EQ(events[1].rfind("show SlowModule", 0), 0u) << events[1];
    EXPECT_EQ(coverHideFrame, spinnerFrame + 30) << "the spinner stays its minimum 0.5 s";
}

// A load of 0.2 s is 12 frames and ends before the 30-frame delay. A load of 0.7 s is 42 frames,
// so the spinner appears at about 30 and is announced at about 36, before the assets are ready.
INSTANTIATE_TEST_SUITE_P(Timing, ModuleSwitchTimingTest,
                         ::testing::Values(SwitchCase{"UnderTheSpinnerDelay", 0.2f, false},
                                           SwitchCase{"OverTheSpinnerDelay", 0.7f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A switch from TestModule to SlowModule whose assets fail to load after `seconds`, before or
// after the spinner has hidden TestModule; OtherModule is the main module.
struct FailedSwitchCase {
    const char* name;
    LoadingModuleConfig::Mode oldMode;
    float seconds;
    // Makes the old module's validator refuse once the switch has begun, so that it cannot be the
    // fallback.
    bool oldRefusedAgain;
    const char* shownAtTheEnd;
    // Whether TestModule was already hidden when the load failed. Exactly one error is then
    // expected in the log, and none otherwise.
    bool oldWasHidden;
};
void PrintTo(const FailedSwitchCase& param, std::ostream* out) {
    *out << param.name;
}

class FailedModuleSwitchTest : public ModuleOperationsTest,
                               public ::testing::WithParamInterface<FailedSwitchCase> {};

// A failed switch must report false once and still leave a module on screen: the old one if it was
// never hidden or may be shown again, otherwise the main module.
TEST_P(FailedModuleSwitchTest, OldModuleComesBackOrTheMainModule) {
    const FailedSwitchCase& param = GetParam();
    SlowModule::Seconds() = param.seconds;
    // Makes the load end in failure after the same delay, so the time alone decides whether the
    // old module has been hidden by then.
    SlowModule::Fails() = true;
    auto old = Config("TestModule", param.oldMode, TEMPLATE_KEY);
    auto validator = std::make_shared<CountValidator>();
    old->m_validator = validator;
    BuildWithUi({Config("OtherModule", Mode::LoadOnStart, OTHER_TEMPLATE_KEY), old,
                 Config("SlowModule", Mode::UnloadOnHide, SLOW_TEMPLATE_KEY)});
    ShowNow("TestModule");

    std::shared_ptr<HideModuleOperation> operation = controller->HideModule("TestModule");
    ASSERT_TRUE(operation->AndShowModule("SlowModule", nullptr));
    // Changed only now, because ShowNow passes no arguments and needed the validator to accept
    // that. The next question it gets is about bringing TestModule back.
    validator->allowNone = !param.oldRefusedAgain;
    auto outcome = Follow(operation);
    ASSERT_TRUE(loop.RunUntil([&] { return outcome->result.has_value(); }, 300));
    // Two seconds leave room for the fallback module to be loaded and shown and for the cover to
    // complete its minimum time.
    Frames(120);

    EXPECT_EQ(outcome->result, false);
    EXPECT_EQ(outcome->completions, 1);
    std::shared_ptr<Module> shown = controller->Container().GetActiveModule();
    ASSERT_NE(shown, nullptr) << "the player is left on an empty screen";
    EXPECT_EQ(shown->TypeName(), param.shownAtTheEnd);
    EXPECT_EQ(log.Count(LogSeverity::Error, "failed after 'TestModule' was hidden"),
              param.oldWasHidden ? 1u : 0u);
    EXPECT_FALSE(LoadingRequested()) << "the cover is taken down";
}

// At 0.2 s the failure comes around frame 12, before the spinner, and the old module is untouched.
// At 1.0 s it comes around frame 60, well after the spinner was announced at about 36 and hid it.
// The UnloadOnHide case also needs the old module loaded again from its template.
INSTANTIATE_TEST_SUITE_P(
    Failures, FailedModuleSwitchTest,
    ::testing::Values(FailedSwitchCase{"BeforeTheSpinnerTheOldModuleStays", Mode::LoadOnStart, 0.2f, false,
                                       "TestModule", false},
                      FailedSwitchCase{"BehindTheSpinnerTheOldModuleIsShownAgain", Mode::LoadOnStart, 1.0f,
                                       false, "TestModule", true},
                      FailedSwitchCase{"BehindTheSpinnerAnUnloadedOldModuleIsLoadedAgain", Mode::UnloadOnHide,
                                       1.0f, false, "TestModule", true},
                      FailedSwitchCase{"AnOldModuleThatMayNotComeBackGivesTheMainModule", Mode::LoadOnStart,
                                       1.0f, true, "OtherModule", true}),
    [](const auto& info) { return std::string(info.param.name); });

// Hiding the old module when the spinner becomes visible must end with the switch. The local
// variable keeps the finished operation alive to the end of the test, so a leftover subscription
// would still be able to act.
TEST_F(ModuleOperationsTest, FinishedSwitchNoLongerHidesItsModuleWhenALaterSpinnerShows) {
    BuildWithUi({Config("TestModule", Mode::LoadOnStart, TEMPLATE_KEY),
                 Config("OtherModule", Mode::LoadOnStart, OTHER_TEMPLATE_KEY)});
    // With OtherModule loaded in advance the switch is over within three frames, before any
    // spinner.
    ASSERT_TRUE(Run(LoadOne("OtherModule")));
    ShowNow("TestModule");
    std::shared_ptr<HideModuleOperation> operation = controller->HideModule("TestModule");
    ASSERT_TRUE(operation->AndShowModule("OtherModule", nullptr));
    auto outcome = Follow(operation);
    Frames(3);
    ASSERT_EQ(outcome->result, true);
    // Brings TestModule back without a new operation. It is still registered because its mode is
    // not UnloadOnHide.
    ASSERT_TRUE(controller->ShowRegisteredModule("TestModule", nullptr));

    ui->ShowPanel<LoadingPanel>();  // some later wait that shows the spinner
    bool visual = false;
    Disposable seen = awaiter->LoadingVisualShow.Subscribe([&] { visual = true; });
    // The visual should come after about 36 frames, 30 for the delay and 6 for the announcement,
    // so a limit of 120 is ample.
    ASSERT_TRUE(loop.RunUntil([&] { return visual; }, 120));
    EXPECT_TRUE(controller->Container().GetModule("TestModule")->IsShowed().Value());
}

// A refused chain must not spoil the hide it was called on: the operation goes on as if
// AndShowModule had never been called and succeeds.
TEST_F(ModuleOperationsTest, AndShowModuleRefusedLeavesThePlainHide) {
    auto config = Config("OtherModule", Mode::LoadOnStart, OTHER_TEMPLATE_KEY);
    auto validator = std::make_shared<CountValidator>();
    validator->allowNone = false;
    config->m_validator = validator;
    BuildWithUi({Config("TestModule", Mode::LoadOnStart, TEMPLATE_KEY), config});
    ShowNow("TestModule");
    std::shared_ptr<HideModuleOperation> operation = controller->HideModule("TestModule");
    EXPECT_FALSE(operation->AndShowModule("OtherModule", nullptr));
    // An unknown module is refused in the same way as one whose validator says no.
    EXPECT_FALSE(operation->AndShowModule("NoSuchModule", nullptr));
    EXPECT_EQ(operation->ShowOperation(), nullptr);
    auto outcome = Follow(operation);
    Frames(2);
    EXPECT_EQ(outcome->result, true);
    EXPECT_THAT(events, ElementsAre(At("hide TestModule", outcome->frame)));
    EXPECT_EQ(controller->Container().TryGetModule("OtherModule"), nullptr) << "never loaded";
}

// The validator is asked twice: when the show is requested, where a refusal yields no operation
// and no signal, and again just before the show, where a refusal fails the running operation.
TEST_F(ModuleOperationsTest, ValidatorsDecideBeforeTheOperationAndAgainBeforeTheShow) {
    auto config = Config("ArgsModule", Mode::LoadOnStart, ARGS_TEMPLATE_KEY);
    auto validator = std::make_shared<CountValidator>();
    config->m_validator = validator;
    BuildWithUi({config});
    int signals = 0;
    Disposable listener = bus->Subscribe<ShowModuleSignal>([&] { ++signals; });

    // A count of 0 is not positive, so the validator refuses it. The next two requests fail on the
    // argument type and on the module name.
    EXPECT_EQ(controller->TryShowModule("ArgsModule", std::make_shared<CountArgs>(0)), nullptr);
    EXPECT_EQ(controller->TryShowModule("ArgsModule", std::make_shared<OtherArgs>()), nullptr);
    EXPECT_EQ(controller->TryShowModule("NoSuchModule", nullptr), nullptr);
    EXPECT_EQ(signals, 0);
    EXPECT_TRUE(log.Contains("another type"));

    // Refused when it comes to the show: loaded, not shown, reported as failure, cover taken down.
    auto refused = Follow(controller->TryShowModule("ArgsModule", nullptr));
    // The request above passed while allowNone was still true. Flipping it before a frame runs
    // makes the second check refuse.
    validator->allowNone = false;
    Frames(60);
    EXPECT_EQ(refused->result, false);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(LoadingRequested());

    // A count of 3 passes although allowNone is still false, as that flag matters only without
    // arguments. The refused attempt already loaded the module, so three frames are enough.
    auto shown = Follow(controller->TryShowModule("ArgsModule", std::make_shared<CountArgs>(3)));
    Frames(3);
    EXPECT_EQ(shown->result, true);
    auto module = std::dynamic_pointer_cast<ArgsModule>(controller->Container().GetModule("ArgsModule"));
    ASSERT_NE(module, nullptr);
    ASSERT_NE(module->Args(), nullptr);
    EXPECT_EQ(module->Args()->count, 3);
    module->Hide();
    EXPECT_EQ(module->Args(), nullptr) << "cleared when hidden";
}

// The config's template yields no registered module, so the operation has nothing to show and must
// end with failure instead of waiting on.
TEST_F(ModuleOperationsTest, ModuleThatNeverRegistersFailsAndTakesTheCoverDown) {
    BuildWithUi({Config("TestModule", Mode::UnloadOnHide, BROKEN_TEMPLATE_KEY)});
    auto outcome = Follow(controller->TryShowModule("TestModule", nullptr));
    ASSERT_TRUE(loop.RunUntil([&] { return outcome->result.has_value(); }, 120));
    Frames(60);
    EXPECT_EQ(outcome->result, false);
    EXPECT_EQ(outcome->completions, 1);
    EXPECT_TRUE(log.Contains("'TestModule' not found"));
    EXPECT_FALSE(LoadingRequested()) << "a failed show does not leave the game covered";
}

// The module UI with a panel, and without one.
struct UiCase {
    const char* name;
    // An empty key means that the UI part has no panel.
    const char* panelKey;
};
void PrintTo(const UiCase& param, std::ostream* out) {
    *out << param.name;
}

class ModuleUiTest : public ModuleOperationsTest, public ::testing::WithParamInterface<UiCase> {};

// The module is not loaded beforehand, so the show operation loads both the module and its UI. The
// second round repeats this with a module that stayed registered while its UI was hidden.
TEST_P(ModuleUiTest, UiLoadsAndShowsForItsModuleAndASecondShowCompletesToo) {
    // Must precede the load, because UiModuleUi reads the key in its constructor.
    UiModuleUi::PanelKey() = GetParam().panelKey;
    const bool withPanel = std::string(GetParam().panelKey).size() > 0;
    BuildWithUi({Config("UiModule", Mode::LoadOnStart, UI_TEMPLATE_KEY)});
    auto first = Follow(controller->TryShowModule("UiModule", nullptr));
    ASSERT_TRUE(loop.RunUntil([&] { return first->result.has_value(); }, 120));
    EXPECT_EQ(first->result, true);
    std::shared_ptr<Module> module = controller->Container().GetModule("UiModule");
    ASSERT_NE(module, nullptr);
    EXPECT_TRUE(module->Dependent());
    EXPECT_TRUE(module->IsShowed().Value());
    EXPECT_TRUE(controller->Container().GetContainer(*module)->Ui->IsShowed().Value());
    // The panel is looked up a few frames after completion, which leaves it time to appear.
    Frames(5);
    auto* panel = ui->TryGetPanel<UiModulePanel>();
    EXPECT_EQ(panel != nullptr, withPanel);
    if (panel != nullptr) {
        EXPECT_EQ(panel->Module(), module) << "the panel's data names its module";
    }

    auto hidden = Follow(controller->HideModule("UiModule"));
    Frames(5);
    EXPECT_EQ(hidden->result, true);
    EXPECT_FALSE(controller->Container().GetContainer(*module)->Ui->IsShowed().Value());
    EXPECT_EQ(ui->TryGetPanel<UiModulePanel>(), nullptr);

    // Still registered (no UnloadOnHide): the UI loads again, or the show would never end.
    auto second = Follow(controller->TryShowModule("UiModule", nullptr));
    ASSERT_TRUE(loop.RunUntil([&] { return second->result.has_value(); }, 120));
    EXPECT_EQ(second->result, true);
    Frames(5);
    EXPECT_EQ(ui->TryGetPanel<UiModulePanel>() != nullptr, withPanel);
}

INSTANTIATE_TEST_SUITE_P(Panels, ModuleUiTest,
                         ::testing::Values(UiCase{"WithPanel", MODULE_PANEL_KEY}, UiCase{"WithoutPanel", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModuleOperationsTest, AndShowPanelHidesTheModuleOnceThePanelHasLoadedAndReportsOnce) {
    BuildWithUi({Config("TestModule", Mode::LoadOnStart, TEMPLATE_KEY)});
    ShowNow("TestModule");
    uint64_t loadedFrame = 0;
    std::shared_ptr<HideModuleOperation> operation = controller->HideModule("TestModule");
    operation->AndShowPanel<LoadingPanel>();
    // The command just queued by AndShowPanel is the last one in progress. It has to be fetched
    // before the loop runs, both to find it and to subscribe before its panel loads.
    auto* show = dynamic_cast<ShowPanelCommand*>(ui->CommandsInProgress().back().get());
    ASSERT_NE(show, nullptr);
    Disposable loaded = show->PanelLoadedEvent.Subscribe([&] { loadedFrame = loop.FrameCount(); });
    auto outcome = Follow(operation);
    Frames(30);
    ASSERT_NE(loadedFrame, 0u);
    EXPECT_EQ(outcome->result, true);
    EXPECT_EQ(outcome->completions, 1);
    // Completion, the hide event and the loading of the panel all fall in one frame, so the module
    // stays visible until the panel can replace it.
    EXPECT_EQ(outcome->frame, loadedFrame);
    EXPECT_THAT(events, ElementsAre(At("hide TestModule", loadedFrame)));
    EXPECT_TRUE(LoadingPanelUp());
}

// A panel class whose template cannot be read.
struct MissingPanel : UIPanel {};

// The module may be hidden only after the panel has loaded. Here that never happens, so the
// operation fails once and the module stays shown.
TEST_F(ModuleOperationsTest, AndShowPanelWhosePanelFailsKeepsTheModule) {
    BuildWithUi({Config("TestModule", Mode::LoadOnStart, TEMPLATE_KEY)});
    ShowNow("TestModule");
    // The class needs both a registered type and a key under the same name. The key is in the
    // catalog, but the fixture writes no file at its location, so the failure comes from reading
    // the template.
    types.Register<MissingPanel>("Tests.Modules.MissingPanel", "Tests").Base<UIPanel>();
    ui->AddPanelGuids({{"Tests.Modules.MissingPanel", MISSING_PANEL_KEY}});
    std::shared_ptr<HideModuleOperation> operation = controller->HideModule("TestModule");
    operation->AndShowPanel<MissingPanel>();
    auto outcome = Follow(operation);
    Frames(30);
    EXPECT_EQ(outcome->result, false);
    EXPECT_EQ(outcome->completions, 1);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(controller->Container().GetModule("TestModule")->IsShowed().Value());
}

}  // namespace
}  // namespace tidora::modules_test
