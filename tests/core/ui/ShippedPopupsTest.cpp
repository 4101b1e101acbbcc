/*
 * Shows the popups, the curtain and the loading cover from the shipped content folder, then checks
 * what they draw instead of reading their components. Each check builds a draw list from the
 * scenes and searches it for shapes by kind and colour, or for texts by their exact string. A list
 * is a snapshot, so a test draws again after running frames. The log is searched for content
 * errors as well, since a panel can appear although part of its content failed to load.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/ui/ConfirmPopupPanel.h"
#include "core/ui/DialoguePopupPanel.h"
#include "core/ui/LoadingPanel.h"
#include "core/ui/NotificationPopupPanel.h"
#include "core/ui/PopupTestSupport.h"
#include "core/ui/TransactPanel.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiPalette.h"

namespace tidora::popup_test {
namespace {

// Content writes colours with three decimals.
bool Near(Color a, Color b) {
    // Three decimals can be off by up to about 0.001: 1/3 written as 0.333 differs by 0.0003. The
    // tolerance of 0.002 covers that. Alpha is compared too, so a half-faded colour does not
    // match.
    return std::abs(a.r - b.r) < 2e-3f && std::abs(a.g - b.g) < 2e-3f && std::abs(a.b - b.b) < 2e-3f &&
           std::abs(a.a - b.a) < 2e-3f;
}

// The popups as shipped in the content folder, shown through the UI manager and drawn.
class ShippedPopupsTest : public PopupFixture {
protected:
    // With no other argument the content is read where it lies, and the UI installer is the one
    // built in code.
    ShippedPopupsTest() : PopupFixture(/*shipped*/ true) {}

    UiDrawList Draw() {
        UiDrawList list;
        BuildUiDrawList(scenes, list);
        return list;
    }
    // Gives the first command whose whole text matches, or null. The pointer leads into `list`, so
    // the list has to outlive it.
    static const UiDrawCommand* TextRun(const UiDrawList& list, const std::string& text) {
        for (const UiDrawCommand& command : list.commands) {
            if (command.kind == UiDrawKind::TextRun && command.text == text) {
                return &command;
            }
        }
        return nullptr;
    }
    // Searches the log of the test so far, so call it after the panels in question have been
    // loaded.
    bool NoContentErrors() const { return !log.Contains("Content error"); }
};

TEST_F(ShippedPopupsTest, TheConfirmPopupDrawsAPanelAPillButtonAndReadableType) {
    int clicks = 0;
    auto* panel = Shown<ConfirmPopupPanel>(std::make_shared<ConfirmPopupPanelData>(
        "Your fridge is full!", UiMessageBoardButton(UiMessageBoardButtonType::Ok, [&] { ++clicks; })));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(NoContentErrors());
    const UiDrawList list = Draw();
    // The layer canvas matches the 1080 × 1920 reference on the default screen: 1 px per unit.
    const auto isPanel = [](const UiDrawCommand& c) {
        // Fill colour, corner radius and a visible shadow together tell the panel from other
        // rounded rectangles. The radius can be compared exactly, as nothing is scaled at 1 px per
        // unit.
        return c.kind == UiDrawKind::RoundedRect && Near(c.color, ui_palette::PANEL) &&
               c.radius == ui_palette::PANEL_RADIUS && c.shadowColor.a > 0;
    };
    // A pill's corner radius is half its height, so its ends are half circles: a button 120 high
    // needs a radius of 60.
    const auto isPill = [](const UiDrawCommand& c) {
        return c.kind == UiDrawKind::RoundedRect && Near(c.color, ui_palette::PRIMARY) &&
               std::abs(c.radius - c.box.height / 2) < 1e-3f;
    };
    const auto panelAt = std::find_if(list.commands.begin(), list.commands.end(), isPanel);
    const auto pillAt = std::find_if(list.commands.begin(), list.commands.end(), isPill);
    ASSERT_NE(panelAt, list.commands.end());
    ASSERT_NE(pillAt, list.commands.end());
    // Later commands paint over earlier ones, so the button needs the higher position in the list.
    EXPECT_LT(panelAt - list.commands.begin(), pillAt - list.commands.begin()) << "the button on the panel";
    EXPECT_GE(pillAt->box.height, ui_palette::MIN_TOUCH_TARGET);
    EXPECT_NEAR(pillAt->box.Center().x, panelAt->box.Center().x, 1e-2f) << "primary action centred";

    const UiDrawCommand* label = TextRun(list, "Ok");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->fontSize, ui_palette::BUTTON_SIZE);
    EXPECT_TRUE(Near(label->color, ui_palette::TEXT_ON_COLOUR));
    EXPECT_TRUE(pillAt->box.Contains(label->box.Center()));
    const UiDrawCommand* message = TextRun(list, "Your fridge is full!");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->fontSize, ui_palette::BODY_SIZE);
    EXPECT_TRUE(panelAt->box.Contains(message->box.Center()));
    // The y axis points up: the message's lower edge has to lie above the button's upper edge.
    EXPECT_GT(message->box.y, pillAt->box.YMax()) << "the message above the button";

    // The shipped template nests its button under "Panel", unlike the small template, where the
    // path is just "Button".
    panel->Object().FindChild("Panel/Button")->GetComponent<Button>()->Click();
    EXPECT_EQ(clicks, 1);
    EXPECT_GT(FramesUntil([this] { return manager->RegisteredCount() == 0; }), 0);
}

TEST_F(ShippedPopupsTest, EveryShippedPopupBuildsWithItsReferences) {
    auto* dialogue = Shown<DialoguePopupPanel>(std::make_shared<DialoguePopupPanelData>(
        "Leave the level?", UiMessageBoardButton(UiMessageBoardButtonType::Confirm, nullptr),
        UiMessageBoardButton()));
    ASSERT_NE(dialogue, nullptr);
    const UiDrawList dialogueList = Draw();
    EXPECT_NE(TextRun(dialogueList, "Confirm"), nullptr);
    // The shipped template says "No" here, where the fixture's small one says "Later".
    EXPECT_NE(TextRun(dialogueList, "No"), nullptr) << "the authored label of a default button";
    EXPECT_NE(TextRun(dialogueList, "Leave the level?"), nullptr);

    auto* note =
        Shown<NotificationPopupPanel>(std::make_shared<NotificationPopupPanelData>("Error, try again"));
    ASSERT_NE(note, nullptr);
    // The list is a temporary that ends with this statement, so the pointer is compared with null
    // and not kept.
    EXPECT_NE(TextRun(Draw(), "Error, try again"), nullptr);

    SetTransactPanelOpen(*manager, false);
    // Waits until the curtain's panel can be found, not until it counts as shown; that is enough
    // to read its order.
    FramesUntil([this] { return manager->TryGetPanel<TransactPanel>() != nullptr; });
    TransactPanel* curtain = manager->TryGetPanel<TransactPanel>();
    ASSERT_NE(curtain, nullptr);
    // The dialogue and the notification have not been hidden, so the curtain is drawn with both of
    // them still up.
    EXPECT_GT(curtain->GetPanelOrder(), note->GetPanelOrder()) << "the curtain covers every popup";
    EXPECT_NE(TextRun(Draw(), "Tidora"), nullptr);
    EXPECT_TRUE(NoContentErrors());
}

// The loading cover as shipped: a cover that goes again quickly is never seen, and one that stays
// fades in as a whole, card and caption with the background.
class ShippedLoadingPanelTest : public ShippedPopupsTest {
protected:
    // What the cover's layer draws now.
    std::vector<UiDrawCommand> CoverCommands() {
        const LoadingPanel* cover = manager->TryGetPanel<LoadingPanel>();
        std::vector<UiDrawCommand> commands;
        // The loop binds to a member of the temporary list and so keeps the whole list alive until
        // it ends; the commands are copied out because they have to outlast it.
        for (const UiDrawCommand& command : Draw().commands) {
            // Picks the cover's commands by its sort order, so another canvas with the same order
            // would be counted too. Before the cover has been loaded the result is empty.
            if (cover != nullptr && command.canvasSortOrder == cover->GetPanelOrder()) {
                commands.push_back(command);
            }
        }
        return commands;
    }
    // Returns a pointer into `commands`, so the caller keeps the vector in a variable. The text
    // must match exactly, including the single "…" character.
    static const UiDrawCommand* Caption(const std::vector<UiDrawCommand>& commands) {
        for (const UiDrawCommand& command : commands) {
            if (command.kind == UiDrawKind::TextRun && command.text == "Loading…") {
                return &command;
            }
        }
        return nullptr;
    }
};

TEST_F(ShippedLoadingPanelTest, AShortCoverDrawsNothingAndALongOneFadesInCardAndCaptionWithIt) {
    manager->ShowPanel<LoadingPanel>();
    // 18 frames of 1/60 s are the 0.3 s of cover, and 5 more are left for the load.
    for (int frame = 0; frame < 18 + 5; ++frame) {  // the load, then 0.3 s of cover
        loop.RunFrame();
        ASSERT_TRUE(CoverCommands().empty()) << "frame " << frame;
    }
    // A cover that was not loaded would also have drawn nothing, so the empty frames above mean
    // something only if it is found here.
    LoadingPanel* cover = manager->TryGetPanel<LoadingPanel>();
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(NoContentErrors());

    // The frames below are counted from the moment ShowLoading() turns true, so the length of the
    // load does not matter to them.
    ASSERT_GT(FramesUntil([&] { return cover->ShowLoading(); }), 0);
    loop.RunFrames(6);  // half-way through the 0.2 s fade
    const std::vector<UiDrawCommand> fading = CoverCommands();
    const auto background = std::find_if(fading.begin(), fading.end(), [](const UiDrawCommand& c) {
        return c.kind == UiDrawKind::GradientRect;
    });
    ASSERT_NE(background, fading.end());
    // Six of the fade's 12 frames have passed. The wide bounds ask just for a value clearly
    // between hidden and full, so a frame more or less does no harm.
    EXPECT_GT(background->color2.a, 0.1f);
    EXPECT_LT(background->color2.a, 0.9f) << "the whole background fades, its far colour too";
    ASSERT_NE(Caption(fading), nullptr);
    // Compared with the background and not with a fixed number, because what counts is that both
    // fade together.
    EXPECT_NEAR(Caption(fading)->color.a, background->color.a, 1e-3f) << "the caption fades with it";

    // 6 + 12 frames make 0.3 s, past the end of the 0.2 s fade, so the caption has to be fully
    // opaque.
    loop.RunFrames(12);
    const std::vector<UiDrawCommand> shown = CoverCommands();
    ASSERT_NE(Caption(shown), nullptr);
    EXPECT_NEAR(Caption(shown)->color.a, 1.0f, 1e-3f);
    // Near() compares alpha as well, so the card is found here only once it has faded in.
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const UiDrawCommand& c) {
        return c.kind == UiDrawKind::RoundedRect && Near(c.color, ui_palette::PANEL);
    })) << "the white card";
}

}  // namespace
}  // namespace tidora::popup_test
