// The game in a real window, played with the mouse: the menu's play control starts a level, a
// click in the level completes its placeholder mode, a click on the result screen's "next" goes
// on, and the menu comes back with the next level.
//

#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <functional>

#include "app/Application.h"
#include "app/ResultScreenControl.h"
#include "backends/OffscreenGame.h"
#include "core/ui/UIManager.h"
#include "data/user/User.h"
#include "gamecore/menu/CustomMenuPanel.h"
#include "gamecore/states/CustomLevelCompleteState.h"
#include "gamecore/states/StateManagerProxy.h"
#include "gamecore/states/SubLevelStartState.h"
#include "platform/camera/Screen.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiRect.h"
#include "support/PlaceholderLevelsContent.h"
#include "support/TempPath.h"

namespace tidora {
namespace {

// Exit codes of the child, one per step that can fail.
enum Step : int {
    PLAYED = 0,
    NO_WINDOW = test::NO_WINDOW,
    NO_MENU = 10,
    NO_PLAY_CONTROL = 11,
    LEVEL_NOT_STARTED = 12,
    LEVEL_NOT_COMPLETED = 13,
    MENU_NOT_BACK = 14,
    WRONG_PROGRESS = 15,
    NO_RESULT_SCREEN = 16,
};

// A left click at a point of the screen (drawable pixels, y up), as the window system sends it.
void Click(const Screen& screen, Vector2 at, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = static_cast<int>(at.x);
    event.button.y = static_cast<int>(static_cast<float>(screen.Height()) - at.y);
    SDL_PushEvent(&event);
}

Step PlayOneLevel(const std::filesystem::path& dataDir, const std::filesystem::path& assetsDir) {
    test::OffscreenGame game(dataDir, assetsDir);
    if (!game.Start()) {
        return NO_WINDOW;
    }
    Application* app = &game.App();
    const auto runUntil = [&](const std::function<bool()>& condition, int frames) {
        return game.RunUntil(condition, frames);
    };
    const auto menuShown = [&] {
        const auto ui = app->ProjectContainer().TryResolve<UIManager>();
        return ui && ui->IsShow<CustomMenuPanel>();
    };
    const auto click = [&](Vector2 at) {
        Click(app->GetEngine().GetScreen(), at, true);
        game.Frame();
        Click(app->GetEngine().GetScreen(), at, false);
        game.Frame();
    };
    if (!runUntil(menuShown, 900)) {
        return NO_MENU;
    }
    game.Frame();  // the menu's pop-in settles
    auto* panel = app->Scenes().FindComponent<CustomMenuPanel>();
    Button* play = panel ? panel->GetComponentInChildren<Button>() : nullptr;
    if (play == nullptr || !runUntil([&] { return !panel->IsAnimating(); }, 120)) {
        return NO_PLAY_CONTROL;
    }
    panel->GetCanvas()->RebuildLayout();
    const auto corners = play->GetComponent<UiRect>()->WorldCorners();
    click({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});

    const auto proxy = app->ProjectContainer().Resolve<StateManagerProxy>();
    if (!runUntil([&] { return dynamic_cast<SubLevelStartState*>(proxy->CurrentState()) != nullptr; }, 60)) {
        return LEVEL_NOT_STARTED;
    }
    int completed = 0;
    proxy->StateEnterSubscribers.Subscribe<CustomLevelCompleteState>([&](BaseGameState&) { ++completed; });
    game.Frame();
    // A click in the middle of the level, well before its mode's own three seconds are up.
    const Screen& screen = app->GetEngine().GetScreen();
    click({screen.Width() / 2.0f, screen.Height() / 2.0f});
    if (!runUntil([&] { return completed == 1; }, 10)) {
        return LEVEL_NOT_COMPLETED;
    }
    Button* next = nullptr;
    if (!runUntil(
            [&] {
                const auto ui = app->ProjectContainer().TryResolve<UIManager>();
                next = ui ? ResultScreenControl(*ui) : nullptr;
                return next != nullptr;
            },
            120)) {
        return NO_RESULT_SCREEN;
    }
    next->GetComponentInParent<Canvas>()->RebuildLayout();
    const auto nextCorners = next->GetComponent<UiRect>()->WorldCorners();
    click({(nextCorners[0].x + nextCorners[2].x) / 2, (nextCorners[0].y + nextCorners[2].y) / 2});
    if (!runUntil(menuShown, 120)) {
        return MENU_NOT_BACK;
    }
    const auto user = app->ProjectContainer().Resolve<User>();
    return user->Data()->CurrentLevelIndex.Value() == 1 ? PLAYED : WRONG_PROGRESS;
}

TEST(WindowGameLoopTest, TheMousePlaysALevelFromTheMenuAndBack) {
    const std::filesystem::path dataDir = test::MakeTempFolder("tidora-window-loop");
    ASSERT_FALSE(dataDir.empty());
    const test::PlaceholderLevelsContent content;
    ASSERT_FALSE(content.Root().empty());
    const int status =
        test::RunInChild([&] { return static_cast<int>(PlayOneLevel(dataDir, content.Root())); });
    std::filesystem::remove_all(dataDir);
    if (status == NO_WINDOW) {
        GTEST_SKIP() << "no window with an OpenGL 3.3 context can be made here";
    }
    EXPECT_EQ(status, PLAYED) << "the step that failed (see Step)";
}

}  // namespace
}  // namespace tidora
