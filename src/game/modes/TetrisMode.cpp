/*
 * Plays a mode as a list of cups, filled one after another from one shared ribbon. Init collects
 * and hides the cups, ShowMode lays out the first, and ShowCupEntity ties each cup's events to the
 * game panel. A cup is left by a panel button or by filling up; after a delay the next cup is
 * shown, or EndMode opens the result panel, whose closing leads to CompleteMode.
 * m_currentCupController is the cup in play. Subscriptions and the delay capture this, so
 * StopPlaying and OnDestroyed release them.
 */
#include "game/modes/TetrisMode.h"

#include <memory>

#include "core/ui/UIManager.h"
#include "data/gamedata/GameDataModel.h"
#include "game/cup/CupController.h"
#include "game/grid/DiscreteGrid.h"
#include "game/grid/DiscreteTransform.h"
#include "game/level/GameConfig.h"
#include "game/level/GamePanel.h"
#include "game/level/HudButtonWidget.h"
#include "game/level/ProgressWidget.h"
#include "game/level/RefrigeratorController.h"
#include "game/level/TidoraLevelInfo.h"
#include "game/level/TutorFinger.h"
#include "game/ribbon/RibbonItems.h"
#include "gamecore/result/ResultPanel.h"
#include "platform/content/ComponentTypes.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {

namespace {

// A missing or already hidden widget is left alone, so a repeated event does not start its hiding
// again.
void HideIfShown(UiAnimatedWidget* widget) {
    if (widget != nullptr && widget->IsShowed()) {
        widget->HideWidget(false);
    }
}

void ShowUnlessShown(UiAnimatedWidget* widget) {
    if (widget != nullptr && !widget->IsShowed()) {
        widget->ShowWidget(nullptr, false);
    }
}

}  // namespace

void TetrisMode::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<TetrisMode>("Tidora.Game.TetrisMode", "Tidora.Game")
        .Field("m_offsetFirstRibbonPosition", &TetrisMode::m_offsetFirstRibbonPosition);
    components.Add<TetrisMode>(registry).Reference("m_ribbonItems", &TetrisMode::m_ribbonItems);
}

void TetrisMode::SetRibbon(RibbonItems* ribbon) {
    m_ribbonItems = ObjectRef<RibbonItems>(ribbon);
}

RefrigeratorController* TetrisMode::Fridge() const {
    const TidoraLevelInfo* level = GetTidoraLevelInfo();
    return level ? level->GetRefrigeratorController() : nullptr;
}

// Rebuilds the list from empty, so Init and SwitchToDirtState can both call it without doubling
// cups. List order is play order, and an entry tests false once its cup is gone.
void TetrisMode::CollectCups() {
    m_cupControllers.clear();
    for (CupController* cup : Object().GetComponentsInChildren<CupController>(true)) {
        m_cupControllers.emplace_back(*cup);
    }
}

void TetrisMode::Init(TidoraLevelInfo& tidoraLevelInfo) {
    BaseMode::Init(tidoraLevelInfo);
    CollectCups();
    for (const ObjectRef<CupController>& cup : m_cupControllers) {
        cup->Hide();
    }
    // Each Init starts from the first cup again; no cup is current and the ribbon stays inactive
    // until ShowMode.
    m_currentCupController.Reset();
    m_currentCupEntityIndex = 0;
    m_isLeavingCup = false;
    if (RibbonItems* ribbon = m_ribbonItems.Get()) {
        ribbon->Object().SetActive(false);
    } else {
        Log::ErrorFormat("Mode {0} has no ribbon; its cups cannot be played", Name());
    }
}

void TetrisMode::ShowMode() {
    if (TidoraLevelInfo* level = GetTidoraLevelInfo()) {
        level->SendStartSublevelEvent(*this);
    }
    if (RefrigeratorController* fridge = Fridge()) {
        fridge->AnimationOpenDoor();
    }
    TryHideTransactPanel();
    if (m_cupControllers.empty()) {
        // Nothing to restock: the level must not wait for a mode that cannot end.
        Log::ErrorFormat("Mode {0} has no cups; it is complete", Name());
        CompleteMode();
        return;
    }
    // The row is switched on before the first cup lays it out: laying out schedules the turn
    // hint, which an inactive row cannot run.
    if (RibbonItems* ribbon = m_ribbonItems.Get()) {
        ribbon->Object().SetActive(true);
    }
    ShowCupEntity(m_currentCupEntityIndex);
    IncrementAttempts(false);
    if (RefrigeratorController* fridge = Fridge()) {
        fridge->HideElements();
    }
    // Requested last: SetupGamePanel draws the progress bar, and UpdateProgressBar draws nothing
    // until a cup is current.
    RequestSetupGamePanel();
}

// Adds one try to the sub-level's count, looked up by the scene object's name, and with withLevel
// one to the level's too. Showing the mode and restarting once adds 2 sub-level tries but 1 level
// try.
void TetrisMode::IncrementAttempts(bool withLevel) {
    const auto& gameData = GetGameDataModel();
    if (!gameData) {
        return;
    }
    gameData->GetSublevelAttemptsItem(Object().Name())->SublevelAttemptsCount += 1;
    if (withLevel) {
        gameData->Data()->LevelAttemptsCount += 1;
    }
    gameData->Save();
}

// The clicks are bound for the whole mode, not per cup: the handlers look up
// m_currentCupController when clicked, so they act on the cup then in play.
void TetrisMode::SetupGamePanel() {
    GamePanel* panel = GetGamePanel();
    if (panel == nullptr) {
        return;
    }
    // A second set-up replaces the bindings instead of doubling them.
    UnbindPanelClicks();
    if (HudButtonWidget* widget = panel->NextCupWidget()) {
        m_nextCupClick = widget->EventClicked.Subscribe([this] { OnNextCupClicked(); });
    }
    if (HudButtonWidget* widget = panel->NextLevelWidget()) {
        m_nextLevelClick = widget->EventClicked.Subscribe([this] { OnNextLevelBtnClicked(); });
    }
    if (HudButtonWidget* widget = panel->MoveBackItemsWidget()) {
        m_moveBackClick = widget->EventClicked.Subscribe([this] { OnMoveBackItems(); });
    }
    if (HudButtonWidget* widget = panel->RestartCupWidget()) {
        m_restartClick = widget->EventClicked.Subscribe([this] { OnRestartCupBtnClicked(); });
    }
    UpdateProgressBar();
    panel->UpdateLevelWidget();
}

void TetrisMode::UnbindPanelClicks() {
    m_nextCupClick.Dispose();
    m_nextLevelClick.Dispose();
    m_moveBackClick.Dispose();
    m_restartClick.Dispose();
}

void TetrisMode::DropCupSubscriptions() {
    m_cupEvents.Dispose();
    m_tutorShowed.Dispose();
    m_tutorHided.Dispose();
}

void TetrisMode::ShowCupEntity() {
    RibbonItems* ribbon = m_ribbonItems.Get();
    if (ribbon != nullptr) {
        ribbon->DeInit();
    }
    if (CupController* cup = m_currentCupController.Get()) {
        // Dropped before cup->DeInit, so that an event raised while the cup shuts down cannot
        // bring a button back.
        DropCupSubscriptions();
        cup->DeInit();
        if (GamePanel* panel = GetGamePanel()) {
            HideIfShown(panel->NextCupWidget());
            HideIfShown(panel->RestartCupWidget());
        }
        cup->ActiveBlackoutGlass();
    }
    ShowCupEntity(m_currentCupEntityIndex);
}

// Makes the cup at index current and binds its events. m_cupEvents only grows here, so a cup in
// play must be left through ShowCupEntity(), which drops the old subscriptions first. With 3 cups
// the valid indexes are 0 to 2; a bad one leaves no cup current.
void TetrisMode::ShowCupEntity(int index) {
    if (CupController* previous = m_currentCupController.Get()) {
        previous->VirtualCameraController(false);
        m_fullingChanged.Dispose();
        m_currentCupController.Reset();
    }
    if (index < 0 || index >= static_cast<int>(m_cupControllers.size()) || !m_cupControllers[index]) {
        Log::ErrorFormat("Mode {0} has no cup {1}", Name(), index);
        return;
    }
    m_isLeavingCup = false;
    m_leaveDelay.Dispose();
    CupController& cup = *m_cupControllers[index];
    m_currentCupController = ObjectRef<CupController>(cup);
    cup.Show();
    cup.VirtualCameraController(true);
    cup.Init(GetGameConfig() ? *GetGameConfig() : GameConfig());
    m_fullingChanged = cup.EventFullingChanged.Subscribe([this](int, int) { UpdateProgressBar(); });

    SceneObject* ribbonPoint = cup.RibbonTransform();
    // Only the first cup's ribbon point is shifted, before ribbon->Init receives it. The offset is
    // added to its local position: (0, -2, 0) with an offset of (0, -1, 0) becomes (0, -3, 0).
    if (index == 0 && ribbonPoint != nullptr) {
        Transform& point = ribbonPoint->GetTransform();
        point.SetLocalPosition(point.LocalPosition() + m_offsetFirstRibbonPosition);
    }

    RibbonItems* ribbon = m_ribbonItems.Get();
    DiscreteGrid* grid = cup.Grid();
    if (ribbon == nullptr || grid == nullptr || ribbonPoint == nullptr) {
        Log::ErrorFormat("Cup {0} of mode {1} lacks its ribbon, grid or ribbon point", cup.Name(), Name());
        return;
    }
    // Subscribed before ribbon->Init, which is told whether to run the tutorial, so that no hint
    // event is missed.
    if (cup.IsNeedShowTutorialTurnItem()) {
        m_tutorShowed = ribbon->EventTutorialShowed.Subscribe([this] { OnTutorShowed(); });
        m_tutorHided = ribbon->EventTutorialHided.Subscribe([this] { OnTutorialHided(); });
    }
    std::vector<DiscreteTransform*> items;
    for (const ObjectRef<DiscreteTransform>& item : cup.DiscreteTransforms()) {
        if (item) {
            items.push_back(item.Get());
        }
    }
    ribbon->Init(items, *grid, *ribbonPoint, cup.IsNeedShowTutorialTurnItem());

    m_cupEvents += grid->EventRemoveItemFromRibbon.Subscribe([this] {
        if (RibbonItems* row = m_ribbonItems.Get()) {
            row->ReCalculatePositionItems();
            row->MoveRibbonToCenterScreen();
        }
    });
    m_cupEvents += grid->EventRestartWidgetShowed.Subscribe([this] {
        if (GamePanel* panel = GetGamePanel()) {
            ShowUnlessShown(panel->RestartCupWidget());
        }
    });
    m_cupEvents += grid->EventRestartWidgetHided.Subscribe([this] {
        if (GamePanel* panel = GetGamePanel()) {
            HideIfShown(panel->RestartCupWidget());
        }
    });
    m_cupEvents += cup.EventOverHeightCup.Subscribe([this](bool active) {
        if (GamePanel* panel = GetGamePanel()) {
            if (active) {
                panel->ShowMoveBackItemWidget();
            } else {
                panel->HideMoveBackItemWidget();
            }
        }
    });
    m_cupEvents += cup.EventNextWidgetsHided.Subscribe([this] {
        if (GamePanel* panel = GetGamePanel()) {
            HideIfShown(panel->NextCupWidget());
            HideIfShown(panel->NextLevelWidget());
        }
    });
    // The last cup offers the next-level button at its pass mark and ends the mode when full;
    // earlier cups offer the next-cup button and move on. With 3 cups, index 2 is last: 2 + 1
    // equals 3.
    const bool isLastCup = index + 1 == static_cast<int>(m_cupControllers.size());
    if (isLastCup) {
        m_cupEvents += cup.EventFullingIncompleted.Subscribe([this] {
            if (GamePanel* panel = GetGamePanel()) {
                panel->ShowNextLevelWidget();
            }
        });
        m_cupEvents += cup.EventFullingCompleted.Subscribe([this] { OnLastSublevelCompleted(); });
    } else {
        m_cupEvents += cup.EventFullingIncompleted.Subscribe([this] {
            if (GamePanel* panel = GetGamePanel()) {
                ShowUnlessShown(panel->NextCupWidget());
            }
        });
        m_cupEvents += cup.EventFullingCompleted.Subscribe([this] { OnNoLastSublevelCompleted(); });
    }
    // The fulling subscription is made after cup.Init, so the starting value is drawn here, not by
    // an event.
    UpdateProgressBar();
}

// Shows items in the cup, pass mark and full amount: 3 items, a pass mark of 5 and 8 in full give
// (3, 5, 8). A pass mark of 0 leaves the bar untouched; a cup without a grid counts as 0 items.
void TetrisMode::UpdateProgressBar() {
    GamePanel* panel = GetGamePanel();
    CupController* cup = m_currentCupController.Get();
    if (panel == nullptr || cup == nullptr || cup->ValueIncompleteFulling() == 0) {
        return;
    }
    const DiscreteGrid* grid = cup->Grid();
    const float inCup = grid ? static_cast<float>(grid->DiscreteTransforms().size()) : 0.0f;
    panel->ShowProgressWidget(
        std::make_shared<ProgressCupWidgetData>(inCup, static_cast<float>(cup->ValueIncompleteFulling()),
                                                static_cast<float>(cup->FullAmountObjectsCount())));
}

// Drops its own subscription first, so the finger is placed once per cup even if the event is
// raised again.
void TetrisMode::OnTutorShowed() {
    m_tutorShowed.Dispose();
    GamePanel* panel = GetGamePanel();
    RibbonItems* ribbon = m_ribbonItems.Get();
    if (panel != nullptr && ribbon != nullptr) {
        if (TutorFinger* finger = panel->RotateObjectTutorFinger()) {
            finger->ShowWithScreenPosition(ribbon->FirstItemPosition());
        }
    }
}

void TetrisMode::OnTutorialHided() {
    m_tutorHided.Dispose();
    if (GamePanel* panel = GetGamePanel()) {
        if (TutorFinger* finger = panel->RotateObjectTutorFinger()) {
            finger->Hide();
        }
    }
}

void TetrisMode::OnMoveBackItems() {
    CupController* cup = m_currentCupController.Get();
    DiscreteGrid* grid = cup ? cup->Grid() : nullptr;
    if (grid != nullptr) {
        grid->OnMoveBackOverHeightItems();
    }
    if (RibbonItems* ribbon = m_ribbonItems.Get()) {
        ribbon->MoveBackItems();
    }
    if (GamePanel* panel = GetGamePanel()) {
        panel->HideMoveBackItemWidget();
    }
    if (cup != nullptr) {
        cup->OnActiveCeilingCup(false);
    }
    if (grid != nullptr) {
        grid->OnDeSelect();
    }
}

// The buttons are hidden before the ad is asked for, so no second click comes in while it runs.
// RestartCup follows even when no ad is shown.
void TetrisMode::OnRestartCupBtnClicked() {
    if (GamePanel* panel = GetGamePanel()) {
        panel->HideButtons();
    }
    ShowInterstitialThen("restart_level", [this] { RestartCup(); });
}

// A restart counts as a new try of both sub-level and level and sends the start event again, but
// keeps the same cup, its index and its subscriptions.
void TetrisMode::RestartCup() {
    IncrementAttempts(true);
    if (TidoraLevelInfo* level = GetTidoraLevelInfo()) {
        level->SendStartSublevelEvent(*this);
    }
    UpdateProgressBar();
    if (RibbonItems* ribbon = m_ribbonItems.Get()) {
        ribbon->RestartCup();
    }
    CupController* cup = m_currentCupController.Get();
    if (cup == nullptr) {
        return;
    }
    if (DiscreteGrid* grid = cup->Grid()) {
        grid->OnDiscreteItemsBack();
    }
    cup->OnActiveCeilingCup(false);
    if (GamePanel* panel = GetGamePanel()) {
        panel->HideMoveBackItemWidget();
    }
}

void TetrisMode::OnNextCupClicked() {
    LeaveToNextCup();
}

void TetrisMode::OnNoLastSublevelCompleted() {
    LeaveToNextCup();
}

void TetrisMode::LeaveToNextCup() {
    // The button and the last item may both leave the cup within the delay: it is left once.
    if (m_isLeavingCup) {
        return;
    }
    m_isLeavingCup = true;
    if (GamePanel* panel = GetGamePanel()) {
        panel->HideButtons();
        panel->ShowConfettiFX();
    }
    // Items are frozen on both the grid and the ribbon, so the cup is not changed during the
    // delay.
    if (CupController* cup = m_currentCupController.Get(); cup && cup->Grid()) {
        cup->Grid()->DisableMovingItem = true;
    }
    if (RibbonItems* ribbon = m_ribbonItems.Get()) {
        ribbon->DisableMovingItem = true;
    }
    const float delay =
        GetGameConfig() ? GetGameConfig()->SublevelCompleteDelay() : GameConfig().SublevelCompleteDelay();
    // The handle is kept so that StopPlaying or OnDestroyed can cancel the change of cup before it
    // runs on a stopped mode.
    m_leaveDelay = GetEngine().Loop().After(delay, [this] {
        if (GamePanel* panel = GetGamePanel()) {
            HideIfShown(panel->GetProgressWidget());
        }
        ShowNextCup();
    });
}

// next runs once on either path, possibly before this method returns, so callers must have their
// state settled first.
void TetrisMode::ShowInterstitialThen(const std::string& placement, std::function<void()> next) {
    if (TidoraLevelInfo* level = GetTidoraLevelInfo()) {
        level->ShowInterstitial(placement, std::move(next));
    } else {
        next();  // no level to ask for an ad: go on at once
    }
}

// The index moves on first because ShowCupEntity() reads it: from 0 it becomes 1 and the second
// cup is laid out. The ad comes after that, so the new cup is already in place when the ad ends.
void TetrisMode::ShowNextCup() {
    ++m_currentCupEntityIndex;
    ShowCupEntity();
    ShowInterstitialThen("cup_finished", [this] { UpdateProgressBar(); });
}

// Dropping the subscription makes the button work once. Passing false leaves items movable during
// the delay, unlike the ending of a full cup, which freezes them.
void TetrisMode::OnNextLevelBtnClicked() {
    m_nextLevelClick.Dispose();
    LeaveLastCup(false);
}

void TetrisMode::OnLastSublevelCompleted() {
    LeaveLastCup(true);
}

void TetrisMode::LeaveLastCup(bool disableMoving) {
    // Items may still be placed during the delay after the next-level button; the cup filling up
    // then must not run the ending a second time.
    if (m_isLeavingCup) {
        return;
    }
    m_isLeavingCup = true;
    if (GamePanel* panel = GetGamePanel()) {
        panel->HideButtons();
        panel->ShowConfettiFX();
    }
    if (disableMoving) {
        if (CupController* cup = m_currentCupController.Get(); cup && cup->Grid()) {
            cup->Grid()->DisableMovingItem = true;
        }
        if (RibbonItems* ribbon = m_ribbonItems.Get()) {
            ribbon->DisableMovingItem = true;
        }
    }
    const float delay =
        GetGameConfig() ? GetGameConfig()->SublevelCompleteDelay() : GameConfig().SublevelCompleteDelay();
    m_leaveDelay = GetEngine().Loop().After(delay, [this] { EndMode(); });
}

// The complete event goes out before the result panel opens, so it does not depend on the panel
// being closed. Without a current cup, progress keeps its defaults.
void TetrisMode::EndMode() {
    if (GamePanel* panel = GetGamePanel()) {
        panel->HideAllWidgets();
    }
    if (TidoraLevelInfo* level = GetTidoraLevelInfo()) {
        level->SendCompleteSublevelEvent(*this);
    }
    ProgressBarItem progress;
    if (CupController* cup = m_currentCupController.Get()) {
        const DiscreteGrid* grid = cup->Grid();
        progress.CurrentProgress = grid ? static_cast<int>(grid->DiscreteTransforms().size()) : 0;
        progress.MaxProgress = cup->FullAmountObjectsCount();
        progress.SuccessProgress = cup->ValueIncompleteFulling();
    }
    ShowResultPanel([this](UIPanel& panel) { OnNextLevelResultPanelHide(panel); }, progress);
}

// Other panels are ignored and the wait goes on. For the result panel the wait ends before the ad
// starts, so a further hide during the ad cannot complete the mode twice.
void TetrisMode::OnNextLevelResultPanelHide(UIPanel& panel) {
    if (dynamic_cast<ResultPanel*>(&panel) == nullptr) {
        return;
    }
    StopWaitingForResultPanel();
    ShowInterstitialThen("win_screen", [this] { CompleteMode(); });
}

// Shared by HideMode and DeInit. The pending delay is cancelled first, so neither the next cup nor
// EndMode can follow. m_currentCupController stays set; DeInit resets it.
void TetrisMode::StopPlaying() {
    m_leaveDelay.Dispose();
    if (CupController* cup = m_currentCupController.Get()) {
        // The cup stays on screen, filled; it no longer speaks to the panel.
        DropCupSubscriptions();
        m_fullingChanged.Dispose();
        cup->DeInit();
    }
    if (RibbonItems* ribbon = m_ribbonItems.Get()) {
        ribbon->DeInit();
    }
    UnbindPanelClicks();
    StopWaitingForGamePanel();
}

// Reverses ShowMode's switches for the ribbon and the fridge elements, but does not hide the cups.
void TetrisMode::HideMode() {
    StopPlaying();
    if (RibbonItems* ribbon = m_ribbonItems.Get()) {
        ribbon->Object().SetActive(false);
    }
    if (RefrigeratorController* fridge = Fridge()) {
        fridge->ShowElements();
    }
}

// Cups may be gone by now, so each is tested. With the list cleared, ShowMode needs a new Init;
// otherwise it finds no cups and completes at once.
void TetrisMode::DeInit() {
    BaseMode::DeInit();
    StopPlaying();
    for (const ObjectRef<CupController>& cup : m_cupControllers) {
        if (cup) {
            cup->Hide();
        }
    }
    m_cupControllers.clear();
    m_currentCupController.Reset();
    m_currentCupEntityIndex = 0;
}

// Collects the cups itself, so it does not rely on Init having run, and switches their objects off
// directly instead of calling Hide.
void TetrisMode::SwitchToDirtState() {
    CollectCups();
    for (const ObjectRef<CupController>& cup : m_cupControllers) {
        cup->Object().SetActive(false);
    }
}

// Releases only the handles whose callbacks capture this. The cup and ribbon are not called, as
// they may already be destroyed.
void TetrisMode::OnDestroyed() {
    m_leaveDelay.Dispose();
    DropCupSubscriptions();
    m_fullingChanged.Dispose();
    UnbindPanelClicks();
    BaseMode::OnDestroyed();
}

}  // namespace tidora
