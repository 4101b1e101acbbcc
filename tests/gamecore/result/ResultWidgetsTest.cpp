/*
 * Checks single result widgets and the session filler without the controller or the shipped
 * layouts. Objects and their parts are made in code and wired through the widgets' fields, a data
 * record is handed over, and the test then steps frames at 60 a second and reads values at chosen
 * moments. Several waits are one frame longer than the time they cover, so a step that lands on
 * the boundary is counted. The filler test needs no scene: it fires a session on a signal bus and
 * looks at the records the session holds afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/user/User.h"
#include "gamecore/levels/LevelMultipliersConfig.h"
#include "gamecore/result/AccuracyWidget.h"
#include "gamecore/result/LeaderboardPositionWidget.h"
#include "gamecore/result/ResultPanel.h"
#include "gamecore/result/ResultProgressWidget.h"
#include "gamecore/result/ResultScreenData.h"
#include "gamecore/result/ResultScreenSessionFiller.h"
#include "gamecore/result/StarsWidget.h"
#include "gamecore/result/TargetParameterWidget.h"
#include "gamecore/states/SessionArgsSignal.h"
#include "platform/container/DependencyContainer.h"
#include "platform/container/SignalBus.h"
#include "platform/scene/SceneManager.h"
#include "support/TestEngine.h"

namespace tidora {
namespace {

// Widgets on objects made in code, with the parts they drive.
class ResultWidgetsTest : public test::EngineTest {
protected:
    Text& TextOn(SceneObject& object) { return object.AddComponent<Text>(); }

    template <typename T>
    std::shared_ptr<T> Record() {
        return std::make_shared<T>();
    }
};

TEST_F(ResultWidgetsTest, AnAnimatedAccuracyBarFillsThenHidesAndTheStarsAfterItLightInTurn) {
    SceneObject& root = scenes.CreateObject("Panel");
    // The root stays inactive until the widgets have their parts and their places in the queue, so
    // the panel does not come alive half built.
    root.SetActive(false);
    auto& panel = root.AddComponent<ResultPanel>();
    SceneObject& accuracyObject = root.CreateChild("Accuracy");
    auto& accuracy = accuracyObject.AddComponent<AccuracyWidget>();
    accuracy.m_progressValueText = ObjectRef<Text>(&TextOn(accuracyObject.CreateChild("Value")));
    SceneObject& starsObject = root.CreateChild("Stars");
    auto& stars = starsObject.AddComponent<StarsWidget>();
    for (int i = 0; i < 3; ++i) {
        stars.AddStar(starsObject.CreateChild("Star").AddComponent<Animator>());
    }
    // Both widgets go into queue 0, where they take turns in the order they were added: the stars
    // have to wait until the accuracy bar is done.
    panel.AddToQueue(0, accuracy);
    panel.AddToQueue(0, stars);
    root.SetActive(true);

    auto session = std::make_shared<SessionArgs>();
    auto bar = session->GetOrCreateWidgetArgs<AccuracyData>();
    // The bar runs from 20 to 80 of 100, so the text goes from 20% to 80% and the middle of the
    // fill is at 50.
    bar->StartProgress = 20;
    bar->EndProgress = 80;
    bar->MaxProgress = 100;
    bar->IsAnimate = true;
    auto starsRecord = session->GetOrCreateWidgetArgs<StarsWidgetData>();
    starsRecord->AllStarsCount = 3;
    // Two of the three stars are earned, so the row shows three and the last must stay dark.
    starsRecord->ActiveStarsCount = 2;
    starsRecord->IsAnimate = true;
    // The panel gets its session before it is shown, because the widgets take their records from
    // it.
    panel.Initialize(std::make_shared<ResultPanelData>(session));
    panel.ShowPanel(true);

    EXPECT_EQ(accuracy.m_progressValueText->GetText(), "20%");
    Frames(30);  // the 0.5 s wait
    EXPECT_FLOAT_EQ(accuracy.Value(), 20);
    Frames(30);  // half of the 1 s fill
    // The fill covers 60 units in 60 frames, one a frame, so the tolerance of 1.5 allows for a
    // shift of one frame.
    EXPECT_NEAR(accuracy.Value(), 50, 1.5);
    // The other half of the fill and one frame to spare; at the end the value has to be exact.
    Frames(31);
    EXPECT_FLOAT_EQ(accuracy.Value(), 80);
    EXPECT_EQ(accuracy.m_progressValueText->GetText(), "80%");
    EXPECT_TRUE(accuracy.IsShowed());
    // The full bar is still held on screen here, and the stars must not come in beside it.
    EXPECT_FALSE(stars.IsShowed());
    Frames(30);  // the 0.5 s after the fill: the bar goes and the stars come
    EXPECT_FALSE(accuracy.IsShowed());
    ASSERT_TRUE(stars.IsShowed());
    EXPECT_EQ(stars.StarsInRow(), 3);
    EXPECT_EQ(stars.LitStars(), 0);
    Frames(31);  // 0.5 s: the first star
    EXPECT_EQ(stars.LitStars(), 1);
    Frames(12);  // 0.2 s later: the second, and no third of the three
    EXPECT_EQ(stars.LitStars(), 2);
    // Another second passes with no change, which shows that the lighting stopped at the earned
    // stars.
    Frames(60);
    EXPECT_EQ(stars.LitStars(), 2);
}

TEST_F(ResultWidgetsTest, TheProgressBarWaitsASecondThenFillsOverOneAndThePassMarkShowsOnlyBelowTheTop) {
    SceneObject& object = scenes.CreateObject("Progress");
    auto& widget = object.AddComponent<ResultProgressWidget>();
    widget.m_currentProgressBar = ObjectRef<Slider>(&object.CreateChild("Bar").AddComponent<Slider>());
    widget.m_successProgressBar = ObjectRef<Slider>(&object.CreateChild("Pass").AddComponent<Slider>());
    widget.m_currentProgressText = ObjectRef<Text>(&TextOn(object.CreateChild("Percent")));
    for (int i = 0; i < 3; ++i) {
        widget.m_faces.emplace_back(&object.CreateChild("Face"));
    }
    auto record = Record<ResultProgressWidgetData>();
    // With 6 of 8 reached and 5 needed to pass, the pass mark stands at 5/8 and the final text is
    // 75%.
    record->CurrentProgress = 6;
    record->MaxProgress = 8;
    record->SuccessProgress = 5;
    widget.ShowWidget(record, true);
    EXPECT_EQ(widget.m_currentProgressText->GetText(), "0%");
    EXPECT_TRUE(widget.m_successProgressBar->Object().IsActiveSelf());
    EXPECT_FLOAT_EQ(widget.m_successProgressBar->NormalizedValue(), 5.0f / 8);
    int faces = 0;
    // Counts the active faces without caring which one was chosen; faces left on together would
    // give more than one.
    for (const auto& face : widget.m_faces) {
        faces += face->IsActiveSelf() ? 1 : 0;
    }
    EXPECT_EQ(faces, 1) << "one face of the authored ones";
    // One second of waiting, during which the text must not move from 0%.
    Frames(60);
    EXPECT_EQ(widget.m_currentProgressText->GetText(), "0%");
    Frames(30);
    // The bar counts in progress units, not in percent. Half of the fill to 6 is 3, and at 0.1 a
    // frame the tolerance of 0.15 allows for one frame.
    EXPECT_NEAR(widget.m_currentProgressBar->Value(), 3, 0.15);
    Frames(31);
    EXPECT_FLOAT_EQ(widget.m_currentProgressBar->Value(), 6);
    EXPECT_EQ(widget.m_currentProgressText->GetText(), "75%");

    // The same widget is shown again with the pass value equal to the maximum, so the mark that
    // was visible in the first round has to be switched off.
    record->SuccessProgress = 8;
    widget.ShowWidget(record, true);
    EXPECT_FALSE(widget.m_successProgressBar->Object().IsActiveSelf()) << "a pass mark at the top is no mark";
}

TEST_F(ResultWidgetsTest, TextsOfThePlaceAndTheTargetFollowTheirFormats) {
    SceneObject& object = scenes.CreateObject("Place");
    auto& place = object.AddComponent<LeaderboardPositionWidget>();
    place.m_crown = ObjectRef<SceneObject>(&object.CreateChild("Crown"));
    place.m_positionText = ObjectRef<Text>(&TextOn(object.CreateChild("Text")));
    // Places 1 to 4 have a text of their own, while 5 and 0 give an empty one.
    const std::vector<std::pair<int, std::string>> places = {{1, "1st!"}, {2, "2nd"}, {3, "3rd"},
                                                             {4, "4th"},  {5, ""},    {0, ""}};
    // One widget serves all places in turn, so each show also has to undo the last: the crown of
    // place 1 goes away at 2, and the text of place 4 is cleared at 5.
    for (const auto& [position, text] : places) {
        SCOPED_TRACE(position);
        auto record = Record<LeaderboardPositionData>();
        record->Position = position;
        place.ShowWidget(record, true);
        EXPECT_EQ(place.m_positionText->GetText(), text);
        EXPECT_EQ(place.m_crown->IsActiveSelf(), position == 1);
    }

    auto& target = scenes.CreateObject("Target").AddComponent<TargetParameterWidget>();
    target.m_targetParameterValueText = ObjectRef<Text>(&TextOn(target.Object().CreateChild("Text")));
    auto record = Record<TargetParameterWidgetData>();
    record->TargetParameterValue = 1.5f;
    target.ShowWidget(record, true);
    // The value is written with two decimals, so 1.5 becomes 1.50.
    EXPECT_EQ(target.m_targetParameterValueText->GetText(), "1.50 CpS");
}

// The filler on the session signal, with the player on level 4 and its multipliers 4, 3, 2.
TEST_F(ResultWidgetsTest, TheFillerAddsTheRecordsALevelLeftOutAndTheMultiplierOfTheTry) {
    DependencyContainer container;
    container.Bind<SignalBus>().AsSingle();
    auto user = std::make_shared<User>();
    user->Data()->CurrentLevelNumber = 4;
    auto multipliers = std::make_shared<LevelMultipliersConfig>();
    multipliers->m_levelMultipliersItems = {{3, {4, 3, 2}}};
    auto data = std::make_shared<ResultScreenData>();
    // The index counts from zero, so 1 picks the second of 4, 3 and 2, which is 3.
    data->Data()->ProfitMultiplierTryIndex = 1;
    container.Bind<User>().FromInstance(user);
    container.Bind<LevelMultipliersConfig>().FromInstance(multipliers);
    container.Bind<ResultScreenData>().FromInstance(data);
    container.Build();
    auto bus = container.Resolve<SignalBus>();
    // The signal is declared before the filler is injected, so it is known to the bus by the time
    // the filler listens for it.
    bus->DeclareSignal<SessionArgsSignal>(SignalSubscribers::Optional);
    ResultScreenSessionFiller filler;
    container.Inject(filler);

    auto session = std::make_shared<SessionArgs>();
    session->IsWin = true;
    // The level brings its own number, 12, which differs from the player's level 4, so a record
    // replaced by the filler would be noticed.
    auto own = std::make_shared<ResultLevelWidgetData>();
    own->LevelNumber = 12;
    session->AddWidgetArgs(own);
    session->GetOrCreateWidgetArgs<MoneyProfitData>()->SoftMoneyProfit = 100;
    // The checks follow with no frame in between: the filler has done its work by the time Fire
    // returns.
    bus->Fire(SessionArgsSignal{session});

    ASSERT_NE(session->GetWidgetArgs<ResultTitleWidgetData>(), nullptr);
    EXPECT_TRUE(session->GetWidgetArgs<ResultTitleWidgetData>()->IsWin);
    // Compares the pointers, so a new record with the same number would fail as well.
    EXPECT_EQ(session->GetWidgetArgs<ResultLevelWidgetData>(), own)
        << "the level's own record stays the only one";
    // The level's own record, the coins and the title that the filler added make three.
    EXPECT_EQ(session->WidgetArgs().size(), 3u);
    const auto money = session->GetWidgetArgs<MoneyProfitData>();
    EXPECT_EQ(money->Multiplier, 3) << "the second entry for the second try";
    EXPECT_TRUE(money->IsWin);
    EXPECT_EQ(money->SoftMoneyProfit, 100) << "the coins are the level's to set";
}

}  // namespace
}  // namespace tidora
