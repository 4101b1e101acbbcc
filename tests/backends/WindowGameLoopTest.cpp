// The game in a real window, played with the mouse: the menu's play control starts a level, the
// mouse lifts each item off the ribbon, drags it into the cup and lets it go, the full cup brings
// the mode's win screen, a click on its "next" goes on, and the menu comes back with the next level.
//

#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <functional>

#include "app/Application.h"
#include "app/CupPlayer.h"
#include "app/ResultScreenControl.h"
#include "backends/OffscreenGame.h"
#include "core/ui/UIManager.h"
#include "data/user/User.h"
#include "game/cup/CupController.h"
#include "game/grid/DiscreteGrid.h"
#include "game/grid/DiscreteTransform.h"
#include "game/level/TidoraLevelInfo.h"
#include "game/modes/TetrisMode.h"
#include "game/ribbon/RibbonItems.h"
#include "gamecore/loading/LevelLoader.h"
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
    NO_CUP = 17,
    ITEM_NOT_LIFTED = 18,
    ITEM_NOT_PLACED = 19,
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

// The mouse moved to a point of the screen with its button down.
void Drag(const Screen& screen, Vector2 at) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.state = SDL_BUTTON_LMASK;
    event.motion.x = static_cast<int>(at.x);
    event.motion.y = static_cast<int>(static_cast<float>(screen.Height()) - at.y);
    SDL_PushEvent(&event);
}

Step PlayOneLevel(const std::filesystem::path& dataDir) {
    test::OffscreenGame game(dataDir);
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

    // The cup: every item of the ribbon lifted by the mouse, dragged where it lands inside the cup
    // and let go.
    const auto loader = app->ProjectContainer().Resolve<LevelLoader>();
    auto* level = dynamic_cast<TidoraLevelInfo*>(loader->CurrentLevel());
    auto* mode = level ? dynamic_cast<TetrisMode*>(level->CurrentMode()) : nullptr;
    CupController* cup = mode ? mode->CurrentCupController() : nullptr;
    if (cup == nullptr || cup->Grid() == nullptr || mode->Ribbon() == nullptr) {
        return NO_CUP;
    }
    const Screen& screen = app->GetEngine().GetScreen();
    DiscreteGrid& grid = *cup->Grid();
    RibbonItems& ribbon = *mode->Ribbon();
    game.Frames(90);  // the camera comes to the cup, the row is laid out
    const std::vector<ObjectRef<DiscreteTransform>> items = ribbon.StaticListItemForCup();
    for (const ObjectRef<DiscreteTransform>& item : items) {
        if (!runUntil([&] { return !ribbon.IsLayoutRunning(); }, 120)) {
            return ITEM_NOT_LIFTED;
        }
        const Vector2 at = CupPlayer::ScreenOf(*app, *item);
        Click(screen, at, true);
        game.Frame();
        Drag(screen, at + Vector2{8, 10});
        game.Frames(3);
        if (!item->IsInCup()) {
            return ITEM_NOT_LIFTED;
        }
        Vector3Int cell;
        if (!CupPlayer::FindLandingCell(grid, *item, cell)) {
            return ITEM_NOT_PLACED;
        }
        const Vector2 target = CupPlayer::FingerFor(grid, *item, cell);
        for (int step = 1; step <= 6; ++step) {
            Drag(screen, at + (target - at) * (static_cast<float>(step) / 6.0f));
            game.Frame();
        }
        game.Frames(12);
        Click(screen, target, false);
        game.Frames(20);
        if (!item->IsInCup() || item->CurrentCellsPositionIndexes().front() != cell) {
            return ITEM_NOT_PLACED;
        }
    }
    // The full cup: after the mode's delay its win screen; the level completes once the screen
    // is left by its controls (the coin offer declined, then "next").
    const auto resultControl = [&]() -> Button* {
        const auto ui = app->ProjectContainer().TryResolve<UIManager>();
        return ui ? ResultScreenControl(*ui) : nullptr;
    };
    if (!runUntil([&] { return resultControl() != nullptr; }, 600)) {
        return NO_RESULT_SCREEN;
    }
    for (int clicks = 0; completed == 0 && clicks < 4; ++clicks) {
        if (Button* next = resultControl()) {
            next->GetComponentInParent<Canvas>()->RebuildLayout();
            const auto corners = next->GetComponent<UiRect>()->WorldCorners();
            click({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
        }
        runUntil([&] { return completed == 1 || resultControl() != nullptr; }, 120);
    }
    if (completed != 1) {
        return LEVEL_NOT_COMPLETED;
    }
    if (!runUntil(menuShown, 120)) {
        return MENU_NOT_BACK;
    }
    const auto user = app->ProjectContainer().Resolve<User>();
    return user->Data()->CurrentLevelIndex.Value() == 1 ? PLAYED : WRONG_PROGRESS;
}

TEST(WindowGameLoopTest, TheMousePlaysALevelFromTheMenuAndBack) {
    const std::filesystem::path dataDir = test::MakeTempFolder("tidora-window-loop");
    ASSERT_FALSE(dataDir.empty());
    const int status = test::RunInChild([&] { return static_cast<int>(PlayOneLevel(dataDir)); });
    std::filesystem::remove_all(dataDir);
    if (status == NO_WINDOW) {
        GTEST_SKIP() << "no window with an OpenGL 3.3 context can be made here";
    }
    EXPECT_EQ(status, PLAYED) << "the step that failed (see Step)";
}

}  // namespace
}  // namespace tidora
