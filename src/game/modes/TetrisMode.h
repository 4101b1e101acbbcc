#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/level/BaseMode.h"
#include "platform/math/Vector.h"
#include "platform/reactive/Disposable.h"
#include "platform/scene/ObjectRef.h"

namespace tidora {

class ComponentTypes;
class CupController;
class RefrigeratorController;
class RibbonItems;
class TypeRegistry;

// The cup restocking mode: the fridge opens, the camera frames one cup after the other, and the
// player moves each cup's items from the ribbon into its grid. A cup may be left at its pass mark
// and is left by itself once every item is in; after the last cup the win screen and an
// interstitial follow, then the level hears that the mode is complete. The mode also offers a
// restart of the cup and a button that sends the items sticking out above the rim back.
//
// Content fields: "m_ribbonItems" (the item row shared by the cups), "m_offsetFirstRibbonPosition"
// (added once to the first cup's ribbon point). The cups are the CupControllers below the mode's
// node, in scene order.
class TetrisMode : public BaseMode {
public:
    // Makes the type and its fields known to content files.
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    // ---- IMode
    int ModeStepIndex() const override { return m_currentCupEntityIndex + 1; }
    int ModeStepsCount() const override { return static_cast<int>(m_cupControllers.size()); }
    void Init(TidoraLevelInfo& tidoraLevelInfo) override;
    void DeInit() override;
    void ShowMode() override;
    void HideMode() override;
    void SwitchToDirtState() override;

    // ---- properties
    CupController* CurrentCupController() const { return m_currentCupController.Get(); }
    int CurrentCupEntityIndex() const { return m_currentCupEntityIndex; }
    RibbonItems* Ribbon() const { return m_ribbonItems.Get(); }
    const std::vector<ObjectRef<CupController>>& CupControllers() const { return m_cupControllers; }
    Vector3 OffsetFirstRibbonPosition() const { return m_offsetFirstRibbonPosition; }
    // True from the moment a cup is left (by a button or by being full) until the next one is on
    // screen, or until the mode's ending has run.
    bool IsLeavingCup() const { return m_isLeavingCup; }

    // For modes assembled by code.
    void SetRibbon(RibbonItems* ribbon);

protected:
    void SetupGamePanel() override;
    void OnDestroyed() override;

private:
    void CollectCups();
    // Leaves the current cup and enters the one at the current index.
    void ShowCupEntity();
    void ShowCupEntity(int index);
    void UpdateProgressBar();
    void IncrementAttempts(bool withLevel);
    RefrigeratorController* Fridge() const;

    void OnTutorShowed();
    void OnTutorialHided();
    void OnMoveBackItems();
    void OnRestartCupBtnClicked();
    void RestartCup();
    void OnNextCupClicked();
    void OnNoLastSublevelCompleted();
    void LeaveToNextCup();
    void ShowNextCup();
    // The level's interstitial for `placement`, then `next` (at once when there is no level).
    void ShowInterstitialThen(const std::string& placement, std::function<void()> next);
    void OnNextLevelBtnClicked();
    void OnLastSublevelCompleted();
    void LeaveLastCup(bool disableMoving);
    void EndMode();
    void OnNextLevelResultPanelHide(UIPanel& panel);

    void DropCupSubscriptions();
    // Lets go of the cup being played and the row, and stops listening to the panel.
    void StopPlaying();
    void UnbindPanelClicks();

    ObjectRef<RibbonItems> m_ribbonItems;
    Vector3 m_offsetFirstRibbonPosition;
    std::vector<ObjectRef<CupController>> m_cupControllers;
    ObjectRef<CupController> m_currentCupController;
    int m_currentCupEntityIndex = 0;
    bool m_isLeavingCup = false;

    Disposable m_fullingChanged;
    DisposableGroup m_cupEvents;
    Disposable m_tutorShowed;
    Disposable m_tutorHided;
    Disposable m_nextCupClick;
    Disposable m_nextLevelClick;
    Disposable m_moveBackClick;
    Disposable m_restartClick;
    Disposable m_leaveDelay;
};

}  // namespace tidora
