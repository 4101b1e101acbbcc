/*
 * Steps the UI manager frame by frame and checks how show, hide, update and change requests turn
 * into commands, panels, layers and events. A request queues a command that starts on a later
 * frame, loads its template if needed, and reports success or failure once. The fixture gathers
 * panel events and the results of watched commands in shared members, so a test clears them before
 * it looks at a new stage. Many checks depend on exact frame counts, because starting, loading,
 * unloading and destroying fall on different frames.
 */
#include <gtest/gtest.h>

#include "UIPanelTestSupport.h"
#include "core/ui/HidePanelCommand.h"
#include "core/ui/PanelLayer.h"
#include "core/ui/ShowPanelCommand.h"
#include "core/ui/StartHidePanelSignal.h"
#include "core/ui/UpdatePanelCommand.h"
#include "platform/ui/Canvas.h"

namespace tidora::ui_test {
namespace {

class UIManagerTest : public UiFixture {
protected:
    UIManagerTest() {
        subscriptions.Add(
            manager->EventPanelShow.Subscribe([this](UIPanel& panel) { shown.push_back(&panel); }));
        subscriptions.Add(manager->EventPanelHide.Subscribe([this](UIPanel&) { ++hidden; }));
    }
    // Results of each watched command go into the same list. A command has to be watched before it
    // completes, or its result is missed.
    void Watch(ICommand& command) {
        subscriptions.Add(
            command.SubscribeCompleted([this](ICommand&, bool result) { reports.push_back(result); }));
    }
    // These are plain pointers that may outlive their panels. The tests compare and count them but
    // do not follow them.
    std::vector<UIPanel*> shown;
    int hidden = 0;
    std::vector<bool> reports;
    // Declared last so that it is destroyed first: the handlers are gone before the lists and
    // counters they write to.
    DisposableGroup subscriptions;
};

TEST_F(UIManagerTest, AShowRegistersThePanelWithItsDataAndAHideDestroysItAndItsLayer) {
    int showActions = 0;
    int hideActions = 0;
    auto command =
        manager->ShowPanel(PANEL_KEY, std::make_shared<TextData>("first"), nullptr, [&] { ++showActions; });
    ASSERT_TRUE(command);
    // Nothing has run yet, so the result cannot slip by before the subscription is made.
    Watch(*command);
    // The command counts as in progress from the request on, before it has started.
    EXPECT_EQ(manager->CommandsInProgress().size(), 1u);
    loop.RunFrame();
    EXPECT_TRUE(command->Started()) << "starts on the next frame";
    ASSERT_GT(FramesUntil([&] { return !reports.empty(); }), 0);
    EXPECT_EQ(reports, std::vector<bool>{true});
    auto* panel = manager->TryGetPanel<TestPanel>(PANEL_KEY);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->State(), PanelState::Show);
    EXPECT_EQ(panel->Data()->text, "first");
    EXPECT_EQ(panel->PanelId(), PANEL_KEY);
    EXPECT_EQ(shown, std::vector<UIPanel*>{panel});
    EXPECT_EQ(showActions, 1);
    EXPECT_TRUE(manager->IsShow<TestPanel>());
    EXPECT_EQ(manager->TryGetPanel<TestPanel>(), panel);
    EXPECT_TRUE(manager->CommandsInProgress().empty());
    ASSERT_NE(manager->FindLayer(1), nullptr);
    EXPECT_EQ(manager->FindLayer(1)->Object().Name(), "PanelLayer_1");
    EXPECT_EQ(panel->GetCanvas(), manager->FindLayer(1)->GetCanvas());

    // The panel has already ticked an unknown number of times by now, so the difference is what is
    // checked.
    const int ticks = panel->ticks;
    loop.RunFrames(3);
    EXPECT_EQ(panel->ticks, ticks + 3) << "registered panels tick once per frame";

    // Without animators: the hide starts next frame and finds Hide at once; the unload starts on
    // the frame after and the hide command completes in that frame.
    std::shared_ptr<HidePanelCommand> hide;
    // HidePanel does not return its command. The signal carries it and is raised inside the call,
    // which is why the pointer can be checked straight afterwards.
    auto signal =
        bus->Subscribe<StartHidePanelSignal>([&](const StartHidePanelSignal& s) { hide = s.Command; });
    manager->HidePanel(PANEL_KEY, [&] { ++hideActions; });
    ASSERT_TRUE(hide);
    // The list still holds the result of the show.
    reports.clear();
    Watch(*hide);
    loop.RunFrame();
    EXPECT_EQ(panel->State(), PanelState::Hide);
    // The panel is already in Hide, but the command is not done until the unload has run as well.
    EXPECT_TRUE(reports.empty());
    loop.RunFrame();
    EXPECT_EQ(reports, std::vector<bool>{true});
    EXPECT_EQ(hideActions, 1);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(manager->TryGetPanel(PANEL_KEY), nullptr);
    EXPECT_EQ(manager->FindLayer(1), nullptr) << "the empty layer is forgotten";
    // Destroyed objects leave the scene at the end of a frame, so the children are counted one
    // frame after the layer was forgotten.
    loop.RunFrame();
    EXPECT_EQ(manager->LayersRoot()->ChildCount(), 0u) << "panel and layer objects are destroyed";
    EXPECT_TRUE(manager->CommandsInProgress().empty());
}

TEST_F(UIManagerTest, ShowingAShownPanelUpdatesItsDataWithoutTheShowCallback) {
    int showActions = 0;
    manager->ShowPanel(PANEL_KEY, std::make_shared<TextData>("first"), nullptr, [&] { ++showActions; });
    ASSERT_GT(FramesUntil([&] { return manager->IsShow<TestPanel>(); }), 0);

    auto again =
        manager->ShowPanel(PANEL_KEY, std::make_shared<TextData>("second"), nullptr, [&] { ++showActions; });
    // The type of the returned command tells a caller which way the request went: a shown panel
    // gets an update, which runs no show callback and raises no second show event.
    EXPECT_TRUE(std::dynamic_pointer_cast<UpdatePanelCommand>(again));
    loop.RunFrames(2);
    EXPECT_EQ(manager->TryGetPanel<TestPanel>(PANEL_KEY)->Data()->text, "second");
    EXPECT_EQ(showActions, 1);
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(UIManagerTest, TwoShowsWhileLoadingShareOneCommandAndTheFirstData) {
    int showActions = 0;
    auto first =
        manager->ShowPanel(PANEL_KEY, std::make_shared<TextData>("first"), nullptr, [&] { ++showActions; });
    // After this frame the first show is loading its template, so the second request finds a
    // command under way and joins it. Its data and its callback are dropped, unlike those of a
    // request to a panel that is already shown.
    loop.RunFrame();
    auto second =
        manager->ShowPanel(PANEL_KEY, std::make_shared<TextData>("second"), nullptr, [&] { ++showActions; });
    EXPECT_EQ(first, second);
    ASSERT_GT(FramesUntil([&] { return manager->IsShow<TestPanel>(); }), 0);
    EXPECT_EQ(manager->TryGetPanel<TestPanel>(PANEL_KEY)->Data()->text, "first");
    EXPECT_EQ(showActions, 1);
    EXPECT_EQ(ObjectsNamed("TestPanel"), 1u);
}

TEST_F(UIManagerTest, AHideDuringTheShowCancelsItAtEveryStep) {
    // 0: before the show started; 1: while its template loads; 2: after the panel was created
    // but before it registered (an animated panel is still Showing).
    for (int framesBeforeHide : {0, 1, 2}) {
        SCOPED_TRACE(framesBeforeHide);
        // A static setting shared by the tests, so each test that depends on it sets it again.
        AnimatedPanel::parts = 1;
        shown.clear();
        reports.clear();
        // The same key is used in each round, so a cancelled show that left something behind would
        // disturb the next one.
        auto show = manager->ShowPanel(ANIMATED_KEY);
        Watch(*show);
        loop.RunFrames(framesBeforeHide);
        manager->HidePanel(ANIMATED_KEY);
        // No frame has run since the hide, so the failure has to be reported from inside
        // HidePanel.
        EXPECT_EQ(reports, std::vector<bool>{false}) << "failure reported at once";
        // Long enough for a late load or animation to finish and wrongly report again or leave a
        // panel behind.
        loop.RunFrames(30);
        EXPECT_EQ(reports, std::vector<bool>{false}) << "and only once";
        EXPECT_TRUE(shown.empty());
        EXPECT_EQ(manager->TryGetPanel(ANIMATED_KEY), nullptr);
        EXPECT_EQ(ObjectsNamed("AnimatedPanel"), 0u);
        EXPECT_TRUE(manager->CommandsInProgress().empty());
    }
}

TEST_F(UIManagerTest, AShowCancelledInTheFrameItWasExecutedNeverLoads) {
    // The command is made directly and not through the manager, so that Execute and Cancel can be
    // called in the same frame.
    auto factory = container.Resolve<ShowPanelCommand::Factory>();
    auto show = factory->Create(PANEL_KEY, nullptr, nullptr, nullptr, false);
    Watch(*show);
    show->Execute();
    show->Cancel();
    loop.RunFrames(5);
    // Execute just schedules the start for the next frame. The cancel comes before that, so the
    // command reports failure without having started and no template is loaded.
    EXPECT_FALSE(show->Started());
    EXPECT_EQ(reports, std::vector<bool>{false});
    EXPECT_EQ(assets->LoadedCount(), 0u);
}

TEST_F(UIManagerTest, TwoHidesDuringOneHideAnimationIssueOneHideCommand) {
    AnimatedPanel::parts = 2;
    manager->ShowPanel(ANIMATED_KEY);
    ASSERT_GT(FramesUntil([&] { return manager->TryGetPanel(ANIMATED_KEY) != nullptr; }), 0);
    int hideCommands = 0;
    // Subscribed before the first hide, so that both requests would be counted if each issued a
    // command.
    auto signal = bus->Subscribe<StartHidePanelSignal>([&] { ++hideCommands; });
    manager->HidePanel(ANIMATED_KEY);
    // The panel has to be in Hiding when the second request comes. Once it had gone, the request
    // would be ignored for a different reason and the test would prove nothing.
    loop.RunFrames(3);
    EXPECT_EQ(manager->TryGetPanel(ANIMATED_KEY)->State(), PanelState::Hiding);
    manager->HidePanel(ANIMATED_KEY);
    ASSERT_GT(FramesUntil([&] { return hidden == 1; }), 0);
    EXPECT_EQ(hideCommands, 1);
}

TEST_F(UIManagerTest, ALayerIsNamedAfterItsOrderAndRebuiltAfterItsLastPanelLeft) {
    manager->ShowPanel(LAYER3_KEY);
    manager->ShowPanel(PANEL_KEY);
    ASSERT_GT(FramesUntil([&] { return manager->RegisteredCount() == 2; }), 0);
    // This pointer is valid while the layer holds a panel. Once its last panel is hidden, the
    // layer has to be looked up again.
    PanelLayer* top = manager->FindLayer(3);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->Object().Name(), "PanelLayer_3");
    EXPECT_EQ(top->LayerOrder(), 3);
    EXPECT_EQ(top->GetCanvas()->SortOrder(), 3);
    EXPECT_EQ(top->Panels().size(), 1u);

    manager->HidePanel(LAYER3_KEY);
    ASSERT_GT(FramesUntil([&] { return hidden == 1; }), 0);
    // The hide event comes before the layer's object has left the scene, so one more frame is
    // needed for the child count.
    loop.RunFrame();
    EXPECT_EQ(manager->FindLayer(3), nullptr);
    EXPECT_NE(manager->FindLayer(1), nullptr) << "a layer with panels stays";
    // The child that stays belongs to layer 1, whose panel is still shown.
    EXPECT_EQ(manager->LayersRoot()->ChildCount(), 1u);

    manager->ShowPanel(LAYER3_KEY);
    ASSERT_GT(FramesUntil([&] { return manager->FindLayer(3) != nullptr; }), 0);
    EXPECT_TRUE(manager->FindLayer(3)->HasPanel());
}

TEST_F(UIManagerTest, LaterPanelsOfALayerAreDrawnAbove) {
    manager->ShowPanel(PANEL_KEY);
    // Waiting for the first panel makes the order certain. Two shows in a row could register in
    // whichever order their templates loaded.
    ASSERT_GT(FramesUntil([&] { return manager->RegisteredCount() == 1; }), 0);
    manager->ShowPanel(OTHER_KEY);
    ASSERT_GT(FramesUntil([&] { return manager->RegisteredCount() == 2; }), 0);
    const std::vector<UIPanel*> panels = manager->FindLayer(1)->Panels();
    ASSERT_EQ(panels.size(), 2u);
    EXPECT_EQ(panels[1]->Object().Name(), "OtherPanel");
    // A higher sibling index is drawn later, so the newer panel covers the older one on their
    // shared canvas.
    EXPECT_GT(panels[1]->Object().SiblingIndex(), panels[0]->Object().SiblingIndex());
}

TEST_F(UIManagerTest, TemplatesThatFailReportFailureAndLeaveTheKeyFree) {
    for (const char* key : {MISSING_KEY, NO_PANEL_KEY, "ffffffffffffffffffffffffffffffff"}) {
        SCOPED_TRACE(key);
        reports.clear();
        auto show = manager->ShowPanel(key);
        Watch(*show);
        // A limit of 10 frames keeps a failure that is not reported from passing as a slow load.
        ASSERT_GT(FramesUntil([&] { return !reports.empty(); }, 10), 0);
        EXPECT_EQ(reports, std::vector<bool>{false});
        EXPECT_TRUE(manager->CommandsInProgress().empty());
        // The failed command is still held here, so a new one cannot have the same address and the
        // comparison is reliable.
        EXPECT_NE(manager->ShowPanel(key), show) << "a later request tries again";
        // Lets the second attempt fail too, so that it is out of the way before the next key.
        loop.RunFrames(3);
    }
    loop.RunFrame();
    EXPECT_EQ(manager->LayersRoot()->ChildCount(), 0u) << "nothing is left behind";
    EXPECT_TRUE(shown.empty());
}

TEST_F(UIManagerTest, LoadPanelLoadsTheTemplateSoThatAShowFindsItAtOnce) {
    std::vector<bool> loaded;
    manager->LoadPanel(PANEL_KEY, [&](bool result) { loaded.push_back(result); });
    manager->LoadPanel(MISSING_KEY, [&](bool result) { loaded.push_back(result); });
    ASSERT_GT(FramesUntil([&] { return loaded.size() == 2; }), 0);
    // One list takes both results, so this checks their order too: the failed load neither
    // overtakes the good one nor stops it.
    EXPECT_EQ(loaded, (std::vector<bool>{true, false}));
    EXPECT_EQ(manager->RegisteredCount(), 0u);
    manager->ShowPanel(PANEL_KEY);
    // The template is already in memory, so the show needs no loading frame and creates the panel
    // as soon as it starts.
    loop.RunFrame();
    EXPECT_EQ(ObjectsNamed("TestPanel"), 1u) << "instantiated in the frame the command starts";
}

TEST_F(UIManagerTest, ChangeHidesTheOldPanelOnceTheNewOneHasLoaded) {
    manager->ShowPanel(PANEL_KEY);
    ASSERT_GT(FramesUntil([&] { return manager->RegisteredCount() == 1; }), 0);
    UIPanel* old = manager->TryGetPanel(PANEL_KEY);
    int changeActions = 0;
    std::vector<UIPanel*> changed;
    // This event passes the panel that is replaced, not the one brought in.
    auto sub = manager->EventPanelChange.Subscribe([&](UIPanel& panel) { changed.push_back(&panel); });
    auto change = std::shared_ptr<PanelCommand>();
    manager->ChangePanel(PANEL_KEY, OTHER_KEY, nullptr, nullptr, [&] { ++changeActions; });
    // ChangePanel returns no command, so it is taken from the list. Being the single entry, the
    // front one must be the change.
    ASSERT_EQ(manager->CommandsInProgress().size(), 1u);
    Watch(*manager->CommandsInProgress().front());
    // The hide command is executed when the new template has loaded, so it starts on the frame
    // after the new panel was instantiated.
    ASSERT_GT(FramesUntil([&] { return ObjectsNamed("OtherPanel") == 1; }), 0);
    // For one frame both panels exist: the new one has been created while the old one is still
    // shown, so the screen is not left empty in between.
    EXPECT_EQ(old->State(), PanelState::Show);
    loop.RunFrame();
    EXPECT_EQ(old->State(), PanelState::Hide);
    ASSERT_GT(FramesUntil([&] { return changeActions == 1; }), 0);
    EXPECT_EQ(reports, std::vector<bool>{true});
    // The old panel is destroyed by now. Its address is compared and nothing is read from it.
    EXPECT_EQ(changed, std::vector<UIPanel*>{old});
    EXPECT_EQ(manager->TryGetPanel(PANEL_KEY), nullptr);
    EXPECT_EQ(ObjectsNamed("OtherPanel"), 1u);

    // The panel brought in is registered like a shown one: a show updates it, a hide removes it.
    UIPanel* brought = manager->TryGetPanel(OTHER_KEY);
    ASSERT_NE(brought, nullptr);
    EXPECT_EQ(brought->State(), PanelState::Show);
    EXPECT_TRUE(std::dynamic_pointer_cast<UpdatePanelCommand>(manager->ShowPanel(OTHER_KEY)));
    loop.RunFrames(3);
    EXPECT_EQ(ObjectsNamed("OtherPanel"), 1u) << "no second copy";
    manager->HidePanel(OTHER_KEY);
    ASSERT_GT(FramesUntil([&] { return manager->RegisteredCount() == 0; }), 0);
    loop.RunFrame();
    EXPECT_EQ(ObjectsNamed("OtherPanel"), 0u);
}

TEST_F(UIManagerTest, AChangeToATemplateThatFailsLeavesTheOldPanelShownAndRegistered) {
    manager->ShowPanel(PANEL_KEY);
    ASSERT_GT(FramesUntil([&] { return manager->RegisteredCount() == 1; }), 0);
    // The old panel is hidden once the new template has loaded. Here the load fails, so that step
    // is not reached and the old panel keeps its state and its registration.
    manager->ChangePanel(PANEL_KEY, MISSING_KEY);
    ASSERT_GT(FramesUntil([&] { return manager->CommandsInProgress().empty(); }), 0);
    UIPanel* old = manager->TryGetPanel(PANEL_KEY);
    ASSERT_NE(old, nullptr) << "it can still be hidden";
    EXPECT_EQ(old->State(), PanelState::Show);
}

TEST_F(UIManagerTest, AHideOfThePanelAChangeBringsInCancelsTheChange) {
    manager->ShowPanel(PANEL_KEY);
    ASSERT_GT(FramesUntil([&] { return manager->RegisteredCount() == 1; }), 0);
    manager->ChangePanel(PANEL_KEY, OTHER_KEY);
    auto change = manager->CommandsInProgress().front();
    Watch(*change);
    // The key brought in counts as busy during the change, so a show of it returns the running
    // change instead of a second command that would create another copy.
    EXPECT_EQ(manager->ShowPanel(OTHER_KEY), change) << "a show joins the change on its way";
    loop.RunFrames(2);  // the new panel has been created
    manager->HidePanel(OTHER_KEY);
    // As with a cancelled show, the failure is reported inside HidePanel and not on a later frame.
    EXPECT_EQ(reports, std::vector<bool>{false});
    loop.RunFrames(30);
    EXPECT_EQ(reports, std::vector<bool>{false}) << "reported once";
    EXPECT_EQ(manager->TryGetPanel(OTHER_KEY), nullptr);
    EXPECT_EQ(ObjectsNamed("OtherPanel"), 0u);
    EXPECT_TRUE(manager->CommandsInProgress().empty());
}

TEST_F(UIManagerTest, RequestsThatCannotApplyAreIgnoredAndClassLookupsLogTheirErrors) {
    // No panel is registered yet, so these three requests have nothing to act on. They are dropped
    // without creating a command.
    manager->HidePanel(PANEL_KEY);
    manager->UpdatePanel<TestPanel>(nullptr);
    manager->ChangePanel(PANEL_KEY, OTHER_KEY);
    EXPECT_TRUE(manager->CommandsInProgress().empty());

    // A lookup by class can fail at two points, and each has its own error: the class gives no
    // name, or its name has no panel listed. Both return null in place of a command, so callers
    // have to check.
    EXPECT_EQ(manager->ShowPanel<NamelessPanel>(), nullptr);
    EXPECT_EQ(log.Count(LogSeverity::Error, "Name null for type"), 1u);
    EXPECT_EQ(manager->ShowPanel<UnlistedPanel>(), nullptr);
    EXPECT_EQ(log.Count(LogSeverity::Error, "Tests.UI.UnlistedPanel"), 1u);
    EXPECT_EQ(manager->PanelGuidOfName("Meta.UI.MessageBoards.LoadingPanel", ""),
              "6047015e28a30406eb835efa486bfb5d");
    // Two class names can lead to the same panel, so a key does not identify one class.
    EXPECT_EQ(manager->PanelGuidOfName("Orvel.GameCore.UI.Panels.CustomMenuPanel", ""),
              manager->PanelGuidOfName("Orvel.GameCore.UI.Panels.MenuPanel", ""));
}

TEST_F(UIManagerTest, DataOfAnotherTypeIsACastError) {
    // Data of the wrong type does not stop the show. The panel registers and keeps the object as
    // its base data, while the typed accessor gives null, so a panel has to cope with null from
    // Data().
    manager->ShowPanel(PANEL_KEY, std::make_shared<OtherData>());
    ASSERT_GT(FramesUntil([&] { return manager->RegisteredCount() == 1; }), 0);
    auto* panel = manager->TryGetPanel<TestPanel>(PANEL_KEY);
    EXPECT_EQ(panel->Data(), nullptr);
    EXPECT_NE(panel->BaseData(), nullptr);
    EXPECT_EQ(log.Count(LogSeverity::Error, "data of another type"), 1u);
}

}  // namespace
}  // namespace tidora::ui_test
