#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ui/ButtonWidget.h"
#include "core/ui/UiAnimatedWidget.h"
#include "game/result/CurrencyPendulumConfig.h"
#include "gamecore/result/ICoinsOfferWidget.h"
#include "gamecore/result/ResultWidgetData.h"
#include "platform/animation/Animator.h"  // completes the references ButtonWidget.h holds
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"
#include "platform/reactive/Disposable.h"
#include "platform/reactive/Observable.h"
#include "platform/scene/ObjectRef.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiGraphic.h"

namespace tidora {

class AssetLoad;
class AssetSystem;
class ComponentTypes;
class DependencyContainer;
class GameConfig;
class GameDataModel;
class IAds;
class IAudioManager;
class IHaptics;
class ILevelResult;
class ResultScreenData;
class SignalBus;
class Text;
class TypeRegistry;
class UI3DObject;
class UIManager;
class UIPanel;
class UiRect;
class User;

// The game's coin widget on the result panel. A cursor swings like a pendulum along a curved path
// over a bar of sectors; the sector under it sets the multiplier that a rewarded video would apply
// to the coins of the won sub-level. Each change of sector gives a light haptic pulse and a tick
// and updates the texts. Declining credits the plain amount; either way the coins fly into the
// coins panel and the result panel closes behind the transition curtain.
//
// Geometry is in canvas units: the waypoints are the children of "m_wayPointsParent", read by
// their anchored positions, and the cursor ("m_arrowRect") is moved by its anchored position. The
// cursor's parent is the waypoints' parent or one of its ancestors, with every rectangle in
// between pinned at its parent's pivot, so that anchored positions add up (a sibling of the
// waypoints' parent is the usual place).
//
// Content fields (references unless said otherwise): "m_profitLayout", "m_moneyProfitText",
// "m_NoThanksButton" (ButtonWidget), "m_multiplierGroup", "m_multiplierYesButtonWidget"
// (ButtonWidget), "m_multiplierYesTitleText", "m_multiplierProfitText",
// "m_multipleMoneyProfitFormat" (text, "{0}" the multiplied amount), "m_noMultiplierGroup",
// "m_isShortNoMultiplier" (bool), "m_noMultiplierContinue", "m_noMultiplierContinueShort",
// "m_isReplayButton" (bool, default true), "m_noMultiplierReplay", "m_noMultiplierReplayShort"
// (ButtonWidgets), "m_ui3DObject", "m_smallGoldModelReference" (asset key of a model template),
// "m_noThanksText", "m_noThanksFormat" (text, "{0}" the plain amount), "m_multipleTextTemplate"
// (text, "{0}" the multiplier), "m_arrowRect", "m_wayPointsParent", "m_placementPopupName" (text,
// default "win_screen"), "m_sectorSoundName" (an entry of the audio table played on each change of
// sector; empty plays nothing), "m_animator" (see UiAnimatedWidget).
class CurrencyPendulumWidget : public UiAnimatedWidgetOf<MoneyProfitData>,
                               public IUpdate,
                               public ICoinsOfferWidget {
public:
    using PendulumSection = CurrencyPendulumConfig::PendulumSection;

    static constexpr const char* NO_MONEY_WARNING =
        "SoftMoney must be filled! Or may be not need show MoneyProfitWidget";
    // Seconds from the show to the yes control's reveal.
    static constexpr float YES_REVEAL_DELAY = 1.0f;
    // Seconds from the closing curtain to the result panel's hide.
    static constexpr float END_CURTAIN_DELAY = 1.0f;

    // Makes the type and its fields known to content files.
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    void Inject(DependencyContainer& container);

    void ShowWidget(UIPanelDataPtr widgetData, bool immediate) override;
    void HideWidget(bool immediate) override;

    // The multiplier of the sector under the cursor (the last one found).
    virtual int Multiplier() const { return m_multipleReactive.Value(); }

    // ---- controls
    virtual void OnMultiplierYesButtonClicked();
    virtual void OnMultiplierNoButtonClicked();
    void OnNoMultiplierContinueClicked();
    void OnReplayClicked();

    // ---- outcomes of the rewarded video
    virtual void CompleteRewardedVideo();
    virtual void CloseRewardedVideo();
    virtual void ErrorRewardedVideo();

    // ---- test actions of the editor
    // Shows with a won record of 100 coins at multiplier 2.
    void ForceShow();
    void ForceHide();
    void ForceReset();
    // Sorts the sections and reads the waypoints, as a show does.
    void SetupSectors();

    // The sector for a cursor at `cursorPosition` (canvas units, the cursor's parent's frame),
    // which becomes the last selected one; the last one found when the angle is past every
    // sector; null while there are no sorted sections.
    const PendulumSection* GetPendulumSection(Vector3 cursorPosition);
    // Degrees between straight up and `direction` (x, y); 0 for a direction too short to tell.
    static float AngleFromUp(Vector2 direction);

    // ---- state, for tests and the editor preview
    const std::optional<std::vector<PendulumSection>>& SortedSections() const {
        return m_sortedPendulumSections;
    }
    const std::vector<Vector3>& Points() const { return m_points; }
    Vector3 MiddleDownArrowPoint() const { return m_middleDownArrowPoint; }
    Vector3 MiddleDownSectionRefPoint() const { return m_middleDownSectionRefPoint; }
    bool IsSwinging() const { return m_swing.IsActive(); }
    bool IsReceived() const { return m_received; }
    bool IsVideoCompleted() const { return m_completeRewardedVideo; }
    // The cursor's position in its parent's frame.
    Vector3 CursorPosition() const;
    ButtonWidget* YesButton() const { return m_multiplierYesButtonWidget.Get(); }
    ButtonWidget* NoThanksButton() const { return m_NoThanksButton.Get(); }
    ::tidora::Button* DeclineControl() const override;
    const std::string& PlacementName() const { return m_placementPopupName; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void Update() override;

private:
    void SortSections();
    void SetupSectorPoints();
    void StartCursorAnimation();
    void StopCursorAnimation();
    void SetCursorPosition(Vector3 position);
    // Turns the cursor so that its up direction is `up`.
    void SetCursorUp(Vector3 up);
    void OnMultipleChange(int multiple, bool pulse);
    void ShowWin(const MoneyProfitData& data);
    void ShowLose();
    void LoadGoldModel();
    // Binds a control's clicks to `action` for this show.
    void Bind(ButtonWidget* control, void (CurrencyPendulumWidget::*action)());
    void SetYesInteractable(bool interactable);
    bool IsYesInteractable() const;
    ButtonWidget* ContinueControl() const;
    ButtonWidget* ReplayControl() const;
    static void ShowControl(ButtonWidget* control, bool shown);
    void SetText(Text* text, const std::string& value);
    void RebuildProfitLayout();
    void Credit(double money, SceneObject* origin);
    void End();
    void GiveTransactPanelLook();
    // Whether an outcome of the video asked for in show `showId` still belongs to this show.
    bool IsCurrentOffer(uint64_t showId) const;

    // ---- authored
    ObjectRef<SceneObject> m_profitLayout;
    ObjectRef<Text> m_moneyProfitText;
    ObjectRef<ButtonWidget> m_NoThanksButton;
    ObjectRef<SceneObject> m_multiplierGroup;
    ObjectRef<ButtonWidget> m_multiplierYesButtonWidget;
    ObjectRef<Text> m_multiplierYesTitleText;
    ObjectRef<Text> m_multiplierProfitText;
    std::string m_multipleMoneyProfitFormat = "{0}";
    ObjectRef<SceneObject> m_noMultiplierGroup;
    bool m_isShortNoMultiplier = false;
    ObjectRef<ButtonWidget> m_noMultiplierContinue;
    ObjectRef<ButtonWidget> m_noMultiplierContinueShort;
    bool m_isReplayButton = true;
    ObjectRef<ButtonWidget> m_noMultiplierReplay;
    ObjectRef<ButtonWidget> m_noMultiplierReplayShort;
    ObjectRef<UI3DObject> m_ui3DObject;
    std::string m_smallGoldModelReference;
    ObjectRef<Text> m_noThanksText;
    std::string m_noThanksFormat = "{0}";
    std::string m_multipleTextTemplate = "x{0}";
    ObjectRef<UiRect> m_arrowRect;
    ObjectRef<SceneObject> m_wayPointsParent;
    std::string m_placementPopupName = "win_screen";
    std::string m_sectorSoundName;

    // ---- injected
    std::shared_ptr<CurrencyPendulumConfig> m_config;
    std::shared_ptr<GameConfig> m_gameConfig;
    std::shared_ptr<GameDataModel> m_gameData;
    std::shared_ptr<ResultScreenData> m_resultScreenData;
    std::weak_ptr<UIManager> m_uiManager;
    std::shared_ptr<IAds> m_ads;
    std::shared_ptr<User> m_user;
    std::shared_ptr<SignalBus> m_signalBus;
    std::shared_ptr<ILevelResult> m_levelResult;
    std::shared_ptr<IHaptics> m_haptics;
    std::shared_ptr<IAudioManager> m_audioManager;
    std::shared_ptr<AssetSystem> m_assets;
    DependencyContainer* m_container = nullptr;

    // ---- run-time state
    bool m_received = false;
    bool m_ended = false;
    bool m_completeRewardedVideo = false;
    // A video asked for in this show has not ended yet.
    bool m_videoPending = false;
    // Counts shows, so that the outcome of a video asked for in an earlier show is dropped.
    uint64_t m_showId = 0;
    Disposable m_nothanksSequence;
    DisposableGroup m_sequences;  // the yes control's reveal, the end's wait for the curtain
    std::optional<std::vector<PendulumSection>> m_sortedPendulumSections;
    ObservableValue<int> m_multipleReactive{1};
    Disposable m_multipleSubscription;
    std::vector<Vector3> m_points;
    Vector3 m_middleDownArrowPoint;
    Vector3 m_middleDownSectionRefPoint;
    Tween m_swing;
    std::optional<PendulumSection> m_lastSelectedSection;
    Vector3 m_defaultArrowVectorUp = Vector3::Up();
    Quaternion m_defaultArrowRotation;
    std::vector<std::string> m_transactPanelSprites;
    std::vector<std::pair<ObjectRef<ButtonWidget>, ButtonWidget::ListenerId>> m_bindings;
    DisposableGroup m_goldModelWaits;
    Disposable m_transactPanelWait;
};

}  // namespace tidora
