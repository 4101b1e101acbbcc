/*
 * Shows the confirm, dialogue and notification popups through the UI manager, clicks their buttons
 * or lets frames pass, and reads back the texts, the click counters and what the manager still has
 * registered. A show and a hide both take several frames, so the tests wait with FramesUntil
 * instead of looking straight after the request. The expected fallback labels, "Got it" and
 * "Later", are the texts written into the fixture's small templates, so a change there has to be
 * followed here.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/ui/ConfirmPopupPanel.h"
#include "core/ui/CoreUIConfig.h"
#include "core/ui/DialoguePopupPanel.h"
#include "core/ui/NotificationPopupPanel.h"
#include "core/ui/PopupTestSupport.h"

namespace tidora::popup_test {
namespace {

// Takes the fixture's defaults: the templates written by the fixture and a UI installer built in
// code.
class MessageBoardPopupsTest : public PopupFixture {};

using Type = UiMessageBoardButtonType;

TEST_F(MessageBoardPopupsTest, AConfirmButtonIsLabelledByItsTypeOrKeepsTheAuthoredLabel) {
    struct Case {
        Type type;
        const char* label;
    };
    // A typed button replaces the label text. Type::None has no text of its own, so the template's
    // "Got it" stays.
    const Case cases[] = {
        {Type::Ok, "Ok"}, {Type::Confirm, "Confirm"}, {Type::Exit, "Exit"}, {Type::None, "Got it"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto* panel = Shown<ConfirmPopupPanel>(
            std::make_shared<ConfirmPopupPanelData>("Saved!", UiMessageBoardButton(c.type, nullptr)));
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(TextAt(*panel, "Message")->GetText(), "Saved!");
        EXPECT_EQ(TextAt(*panel, "Button/Label")->GetText(), c.label);
        manager->HidePanel<ConfirmPopupPanel>({}, true);
        // The next round shows the same panel type, so this one has to be unregistered and its
        // commands finished first; otherwise Shown() could find the old panel.
        FramesUntil(
            [this] { return manager->RegisteredCount() == 0 && manager->CommandsInProgress().empty(); });
    }
}

TEST_F(MessageBoardPopupsTest, AConfirmClickRunsTheActionOnceAndHidesThePopup) {
    int clicks = 0;
    auto* panel = Shown<ConfirmPopupPanel>(std::make_shared<ConfirmPopupPanelData>(
        "Retry?", UiMessageBoardButton(Type::Ok, [&clicks] { ++clicks; })));
    ASSERT_NE(panel, nullptr);
    ButtonAt(*panel, "Button")->Click();
    ButtonAt(*panel, "Button")->Click();  // a second tap while the hide runs
    EXPECT_EQ(clicks, 1);
    // FramesUntil gives at least 1 on success and -1 when it runs out of frames, so a positive
    // result means that the popup has gone.
    EXPECT_EQ(FramesUntil([this] { return manager->RegisteredCount() == 0; }) > 0, true);
    EXPECT_EQ(clicks, 1);

    // A button without an action only hides.
    panel = Shown<ConfirmPopupPanel>(std::make_shared<ConfirmPopupPanelData>());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(TextAt(*panel, "Button/Label")->GetText(), "Got it") << "a default button has no type";
    ButtonAt(*panel, "Button")->Click();
    EXPECT_GT(FramesUntil([this] { return manager->RegisteredCount() == 0; }), 0);
}

TEST_F(MessageBoardPopupsTest, APopupAskedForByAnAnswerIsShownOnceTheAnsweredOneHasGone) {
    // Each answer asks for the same popup again, as "Try again?" after a failed retry would.
    const auto askAgain = [this](const char* message) {
        // The pointer is captured by value and points to a string literal, so it is still valid
        // when the click runs this long after askAgain has returned.
        return [this, message] {
            manager->ShowPanel<ConfirmPopupPanel>(
                std::make_shared<ConfirmPopupPanelData>(message, UiMessageBoardButton(Type::Ok, nullptr)));
        };
    };
    struct Case {
        const char* name;
        // Returning the base class lets both popup types share one table. As a function it shows
        // its popup in its own round, not while the table is being built.
        std::function<UIPanel*()> show;
        const char* button;
    };
    const Case cases[] = {
        {"confirm",
         [&] {
             return Shown<ConfirmPopupPanel>(std::make_shared<ConfirmPopupPanelData>(
                 "Retry?", UiMessageBoardButton(Type::Ok, askAgain("Retry once more?"))));
         },
         "Button"},
        {"dialogue yes",
         [&] {
             return Shown<DialoguePopupPanel>(std::make_shared<DialoguePopupPanelData>(
                 "Leave?", UiMessageBoardButton(Type::Confirm, askAgain("Retry once more?")),
                 UiMessageBoardButton(Type::No, nullptr)));
         },
         "Yes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIPanel* answered = c.show();
        ASSERT_NE(answered, nullptr);
        // The popup is destroyed while the frames below run, so its life is asked of this
        // reference and not of the raw pointer, which dangles by then.
        ObjectRef<UIPanel> first(answered);
        ButtonAt(*answered, c.button)->Click();
        // Both halves are needed. In the confirm case the answered popup and the new one have the
        // same type, so IsShow alone could be true for the old one.
        ASSERT_GT(FramesUntil([&] { return !first.IsAlive() && manager->IsShow<ConfirmPopupPanel>(); }), 0);
        auto* again = manager->TryGetPanel<ConfirmPopupPanel>();
        EXPECT_EQ(TextAt(*again, "Message")->GetText(), "Retry once more?");
        manager->HidePanel<ConfirmPopupPanel>({}, true);
        FramesUntil(
            [this] { return manager->RegisteredCount() == 0 && manager->CommandsInProgress().empty(); });
    }
}

TEST_F(MessageBoardPopupsTest, DataOfAnotherClassIsACastError) {
    // This compiles because Shown() takes the data as a pointer to the common base; the mismatch
    // shows up at run time. The panel still appears, but it holds no data and logs the error.
    auto* panel = Shown<ConfirmPopupPanel>(
        std::make_shared<DialoguePopupPanelData>("Wrong", UiMessageBoardButton(), UiMessageBoardButton()));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(log.Contains("data of another type"));
    EXPECT_EQ(panel->Data(), nullptr);
    // The template gives its message no text, so an empty string means that "Wrong" was not copied
    // from the other class.
    EXPECT_EQ(TextAt(*panel, "Message")->GetText(), "") << "nothing of the wrong data is shown";
}

TEST_F(MessageBoardPopupsTest, ADialogueSetsItsLabelsOnceAndRunsOnlyTheFirstAnswer) {
    int yes = 0;
    int no = 0;
    auto* panel = Shown<DialoguePopupPanel>(std::make_shared<DialoguePopupPanelData>(
        "Leave the level?", UiMessageBoardButton(Type::Confirm, [&yes] { ++yes; }),
        UiMessageBoardButton(Type::None, [&no] { ++no; })));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(TextAt(*panel, "Message")->GetText(), "Leave the level?");
    EXPECT_EQ(TextAt(*panel, "Yes/Label")->GetText(), "Confirm");
    EXPECT_EQ(TextAt(*panel, "No/Label")->GetText(), "Later");

    // An update changes the message only.
    panel->UpdatePanel(std::make_shared<DialoguePopupPanelData>(
        "Really leave?", UiMessageBoardButton(Type::Exit, nullptr), UiMessageBoardButton(Type::No, nullptr)));
    // The update brings the types Exit and No, yet the labels stay as the first data set them:
    // "Confirm" by type and "Later" from the template.
    EXPECT_EQ(TextAt(*panel, "Message")->GetText(), "Really leave?");
    EXPECT_EQ(TextAt(*panel, "Yes/Label")->GetText(), "Confirm");
    EXPECT_EQ(TextAt(*panel, "No/Label")->GetText(), "Later");

    // The updated data's buttons answer now: they carry no action.
    auto data = std::make_shared<DialoguePopupPanelData>("Really leave?",
                                                         UiMessageBoardButton(Type::Exit, [&yes] { ++yes; }),
                                                         UiMessageBoardButton(Type::No, [&no] { ++no; }));
    panel->UpdatePanel(data);
    // No frame runs between the two clicks, so the hide cannot have finished. The first answer
    // itself has to block the second: `no` goes to 1 and `yes` stays 0.
    ButtonAt(*panel, "No")->Click();
    ButtonAt(*panel, "Yes")->Click();
    EXPECT_EQ(no, 1);
    EXPECT_EQ(yes, 0) << "the popup has been answered";
    EXPECT_GT(FramesUntil([this] { return manager->RegisteredCount() == 0; }), 0);
}

TEST_F(MessageBoardPopupsTest, ANotificationHidesItselfAfterItsLifeTime) {
    EXPECT_FLOAT_EQ(NotificationPopupPanelData("Plain").LifeTime, 2);
    // The config is changed before the data is made, because LifeTime is expected to be filled in
    // as soon as the constructor returns.
    container.Resolve<CoreUIConfig>()->NotificationLifeTimeSeconds = 3;
    auto data = std::make_shared<NotificationPopupPanelData>(container, "Error, try again");
    EXPECT_FLOAT_EQ(data->LifeTime, 3) << "from the CoreUIConfig";
    // Taken before the show, so the time measured below includes the frames of the load.
    const uint64_t requested = loop.FrameCount();
    auto* panel = Shown<NotificationPopupPanel>(data);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(TextAt(*panel, "Message")->GetText(), "Error, try again");
    EXPECT_TRUE(panel->IsCounting());
    FramesUntil([&] { return HideAsked(*panel); });
    // The loop steps 1/60 s per frame, so the bounds accept 180 to 191 frames from request to
    // hide.
    const double shownFor = (loop.FrameCount() - requested) / 60.0;
    EXPECT_GE(shownFor, 3.0);
    EXPECT_LT(shownFor, 3.2) << "the load takes a few frames, the count 3 s";
}

TEST_F(MessageBoardPopupsTest, ANotificationUpdatedHalfWayStaysForAFullLifeTimeMore) {
    auto* panel = Shown<NotificationPopupPanel>(std::make_shared<NotificationPopupPanelData>("First", 2.0f));
    ASSERT_NE(panel, nullptr);
    // Stops at about 1.5 s of 2 s. Were the count to go on after the update, the hide would come
    // some 30 frames later and not 121.
    FramesUntil([&] { return panel->CurrentTime() >= 1.5f; });
    ASSERT_FALSE(HideAsked(*panel));

    panel->UpdatePanel(std::make_shared<NotificationPopupPanelData>("Second", 2.0f));
    EXPECT_EQ(TextAt(*panel, "Message")->GetText(), "Second");
    // The count restarts from 0 and adds one frame time (1/60 s, as a float) per step; 120 of
    // them add up to just under 2 in float, so the hide is asked for on the 121st frame after the
    // update: 2 s and one frame, never earlier.
    const int frames = FramesUntil([&] { return HideAsked(*panel); });
    EXPECT_EQ(frames, 121);
    EXPECT_GE(panel->CurrentTime(), 2.0f);
}

TEST_F(MessageBoardPopupsTest, ANotificationHiddenEarlyStopsCounting) {
    auto* panel = Shown<NotificationPopupPanel>(std::make_shared<NotificationPopupPanelData>("Bye", 5.0f));
    ASSERT_NE(panel, nullptr);
    // Called on the panel directly, without a hide through the manager, so the panel itself has to
    // stop its count.
    panel->DeInitialize();
    EXPECT_FALSE(panel->IsCounting());
    // 400 frames of 1/60 s are about 6.7 s, well past the life time of 5 s.
    Frames(400);
    EXPECT_TRUE(manager->CommandsInProgress().empty()) << "no hide is asked for after DeInitialize";
}

}  // namespace
}  // namespace tidora::popup_test
