/*
 * Checks how ResultPanel shows its widgets: queues run in parallel, and within a queue the next
 * widget comes on when the one before it hides. Probe widgets record their shows and the data they
 * got, and the session supplies the records that decide which widgets take part. Widgets and
 * records are set up before Show, which initializes the panel with the session and then shows it.
 * No frames are run, so each step of a chain is expected within the call that causes it. A
 * separate fixture checks the panel table's lookup by class.
 */
#include "gamecore/result/ResultPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ui/PopupTestSupport.h"
#include "core/ui/UIPanels.h"
#include "data/IAutoBindDataModel.h"
#include "gamecore/result/ResultPanelData.h"
#include "gamecore/result/ResultTypes.h"
#include "gamecore/result/ResultWidgetData.h"
#include "platform/scene/SceneManager.h"
#include "support/TestEngine.h"

namespace tidora {
namespace {

// A record of a class that derives from another one, as the game's level widget has.
struct SublevelRecord : ResultLevelWidgetData {
    int SublevelNumber = 0;
};

// Remembers what it was shown with; optionally hides itself as soon as it is shown.
template <typename T>
class ProbeWidget : public UiAnimatedWidgetOf<T> {
public:
    // The base call comes first, so the widget counts as shown before it may hide itself. That
    // hide happens inside the panel's own call to show it, which makes the panel move its queue on
    // while still starting it. The base class depends on T, so HideWidget is found only through
    // this->.
    void ShowWidget(UIPanelDataPtr widgetData, bool immediate) override {
        UiAnimatedWidgetOf<T>::ShowWidget(widgetData, immediate);
        ++shows;
        shownWith = widgetData;
        if (hidesAtOnce) {
            this->HideWidget(true);
        }
    }
    int shows = 0;
    // Holds the very pointer that was passed in, so the tests can compare it with the session's
    // record by identity.
    UIPanelDataPtr shownWith;
    bool hidesAtOnce = false;
};
using TitleProbe = ProbeWidget<ResultTitleWidgetData>;
using LevelProbe = ProbeWidget<ResultLevelWidgetData>;
using StarsProbe = ProbeWidget<StarsWidgetData>;
using AccuracyProbe = ProbeWidget<AccuracyData>;

// A result panel built the way content builds it: the panel on a root, its widgets below, rays.
class ResultPanelTest : public test::EngineTest {
protected:
    ResultPanelTest() {
        // The root stays inactive until the panel has its rays, so the panel is never active half
        // built. The rays start switched off, which makes their activation by the show visible.
        root.SetActive(false);
        panel = &root.AddComponent<ResultPanel>();
        rays = &root.CreateChild("Rays");
        rays->SetActive(false);
        panel->SetRays(rays);
        root.SetActive(true);
    }

    // The order of the calls for one queue number is the order in which its widgets show.
    template <typename W>
    W& Widget(size_t queue, const char* name) {
        W& widget = root.CreateChild(name).AddComponent<W>();
        panel->AddToQueue(queue, widget);
        return widget;
    }
    void Show() {
        panel->Initialize(std::make_shared<ResultPanelData>(session));
        panel->ShowPanel(true);
    }

    std::shared_ptr<SessionArgs> session = std::make_shared<SessionArgs>();
    // Created by its initializer, before the constructor body runs and hangs the panel and the
    // rays on it.
    SceneObject& root = scenes.CreateObject("ResultPanel");
    ResultPanel* panel = nullptr;
    SceneObject* rays = nullptr;
};

TEST_F(ResultPanelTest, QueuesRunSideBySideAndAWidgetWaitsForTheOneBeforeItToHide) {
    auto& title = Widget<TitleProbe>(0, "Title");
    auto& accuracy = Widget<AccuracyProbe>(1, "Accuracy");
    auto& stars = Widget<StarsProbe>(1, "Stars");
    auto titleRecord = session->GetOrCreateWidgetArgs<ResultTitleWidgetData>();
    session->GetOrCreateWidgetArgs<AccuracyData>();
    auto starsRecord = session->GetOrCreateWidgetArgs<StarsWidgetData>();
    Show();

    EXPECT_TRUE(rays->IsActiveSelf());
    EXPECT_TRUE(title.IsShowed());
    EXPECT_EQ(title.shownWith, titleRecord);
    EXPECT_TRUE(accuracy.IsShowed()) << "the first of each queue shows at once";
    EXPECT_FALSE(stars.IsShowed());
    EXPECT_FALSE(stars.Object().IsActiveSelf()) << "a waiting widget is put away";

    // Even a hide that is not immediate is expected to bring on the next widget at once, as no
    // frame runs before the checks.
    accuracy.HideWidget(false);
    EXPECT_TRUE(stars.Object().IsActiveSelf());
    EXPECT_TRUE(stars.IsShowed());
    EXPECT_EQ(stars.shownWith, starsRecord);
    EXPECT_TRUE(title.IsShowed()) << "the other queue is not touched";
}

TEST_F(ResultPanelTest, AWidgetThatHidesItselfOnShowBringsOnTheNextAtOnce) {
    auto& accuracy = Widget<AccuracyProbe>(0, "Accuracy");
    auto& stars = Widget<StarsProbe>(0, "Stars");
    accuracy.hidesAtOnce = true;
    session->GetOrCreateWidgetArgs<AccuracyData>();
    session->GetOrCreateWidgetArgs<StarsWidgetData>();
    Show();
    EXPECT_EQ(accuracy.shows, 1);
    EXPECT_FALSE(accuracy.IsShowed());
    EXPECT_TRUE(stars.IsShowed());
}

TEST_F(ResultPanelTest, WidgetsWithoutTheirRecordAreLeftOutAndRecordsMatchByBaseClass) {
    auto& stars = Widget<StarsProbe>(0, "Stars");  // no stars record in the session
    auto& level = Widget<LevelProbe>(0, "Level");
    auto& title = Widget<TitleProbe>(0, "Title");
    auto sublevel = std::make_shared<SublevelRecord>();
    // Added as a ready object, because GetOrCreateWidgetArgs with the base type would not give the
    // derived record this test is about.
    session->AddWidgetArgs(sublevel);
    session->GetOrCreateWidgetArgs<ResultTitleWidgetData>();
    Show();
    EXPECT_EQ(stars.shows, 0);
    EXPECT_TRUE(level.IsShowed()) << "the first widget that has its record leads the queue";
    EXPECT_EQ(level.shownWith, sublevel) << "a record of a derived class serves";
    EXPECT_FALSE(title.IsShowed());
    level.HideWidget(false);
    EXPECT_TRUE(title.IsShowed());
}

TEST_F(ResultPanelTest, HidingEndsTheChainsHidesTheWidgetsAndTheRays) {
    auto& accuracy = Widget<AccuracyProbe>(0, "Accuracy");
    auto& stars = Widget<StarsProbe>(0, "Stars");
    session->GetOrCreateWidgetArgs<AccuracyData>();
    session->GetOrCreateWidgetArgs<StarsWidgetData>();
    Show();
    // Accuracy is showing and stars waits behind it. Hiding the panel also hides accuracy, which
    // would normally bring on stars, so the chain has to be ended before that hide can advance it.
    panel->HidePanel(true);
    EXPECT_FALSE(accuracy.IsShowed());
    EXPECT_FALSE(rays->IsActiveSelf());
    EXPECT_EQ(stars.shows, 0) << "the hide of the panel does not bring on the next widget";

    // Shown again (a panel of the same session), the chain is made anew.
    panel->ShowPanel(true);
    EXPECT_TRUE(accuracy.IsShowed());
    accuracy.HideWidget(true);
    // The count runs over both shows of the panel: it was 0 after the first, so 1 means that stars
    // came on just now, through the new chain.
    EXPECT_EQ(stars.shows, 1);
}

// The panel table names the result panels by class once their types are registered.
class ResultPanelTableTest : public popup_test::PopupFixture {};

TEST_F(ResultPanelTableTest, TheResultPanelIsShownByClass) {
    AutoBindDataModels models;
    RegisterResultTypes(*registry, *components, models);
    // Only the lookup from class to identifier is checked; no panel is opened.
    EXPECT_EQ(manager->PanelGuidOf<ResultPanel>(),
              std::optional<std::string>("0e069f08f22064d199b829ab79649ee6"));
}

}  // namespace
}  // namespace tidora
