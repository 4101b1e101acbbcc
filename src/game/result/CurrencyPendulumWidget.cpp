/*
 * Runs the multiplier offer of the result screen: a cursor swings along waypoints, and the sector
 * it stands in sets how many times the level's coins are paid. ShowWidget fills the texts, binds
 * the buttons, prepares sectors and waypoints and starts the swing; Update then turns the cursor's
 * position into a multiplier. Accepting stops the swing and asks for a rewarded video, while
 * declining pays the plain profit. A finished video and a decline both go through Credit to End,
 * which closes the result screen. m_received and m_ended limit a show to one payment and one
 * ending, and m_showId marks late callbacks of earlier shows.
 */
#include "game/result/CurrencyPendulumWidget.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "audio/IAudioManager.h"
#include "core/ui/TransactPanel.h"
#include "core/ui/UI3DObject.h"
#include "core/ui/UIManager.h"
#include "core/ui/UIPanel.h"
#include "core/utils/NumberFormat.h"
#include "data/gamedata/GameDataModel.h"
#include "data/rewards/CoinsAwaiter.h"
#include "data/rewards/CoinsPanel.h"
#include "data/user/User.h"
#include "game/level/GameConfig.h"
#include "gamecore/result/ResultPanel.h"
#include "gamecore/result/ResultScreenData.h"
#include "gamecore/states/GameStateInterfaces.h"
#include "platform/container/DependencyContainer.h"
#include "platform/container/SignalBus.h"
#include "platform/content/AssetSystem.h"
#include "platform/content/ComponentTypes.h"
#include "platform/engine/Engine.h"
#include "platform/haptics/IHaptics.h"
#include "platform/log/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/types/TypeBuilder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "services/ads/IAds.h"

namespace tidora {

namespace {

constexpr float RADIANS_TO_DEGREES = 57.29578f;
constexpr const char* MONEY_FORMAT = "0";

// The anchored position of `object` in `frame`'s space: the anchored positions from `object` up to
// `frame` added together. False when `frame` is not `object` or one of its ancestors.
bool OffsetIn(const SceneObject& object, const SceneObject* frame, Vector2& offset) {
    // The frame test comes before the addition, so the frame's own position stays out. An object
    // at (10, 5) in a parent at (100, 0) directly below the frame gives (110, 5). Nodes without a
    // UiRect add nothing, and scale and rotation are not considered. After a false return the
    // offset holds the sum up to the root, so the caller has to reset it.
    offset = {};
    for (const SceneObject* node = &object; node != nullptr; node = node->Parent()) {
        if (node == frame) {
            return true;
        }
        if (const UiRect* rect = node->GetComponent<UiRect>()) {
            offset += rect->AnchoredPosition();
        }
    }
    return false;
}

}  // namespace

// Each service may be absent, so code that uses one has to test it first, as the methods below do.
// The UIManager is reached through lock(), because the widget does not keep it alive. The
// container itself is kept for LoadGoldModel, which needs it to instantiate the template.
void CurrencyPendulumWidget::Inject(DependencyContainer& container) {
    m_container = &container;
    m_config = container.TryResolve<CurrencyPendulumConfig>();
    m_gameConfig = container.TryResolve<GameConfig>();
    m_gameData = container.TryResolve<GameDataModel>();
    m_resultScreenData = container.TryResolve<ResultScreenData>();
    m_uiManager = container.TryResolve<UIManager>();
    m_ads = container.TryResolve<IAds>();
    m_user = container.TryResolve<User>();
    m_signalBus = container.TryResolve<SignalBus>();
    m_levelResult = container.TryResolve<ILevelResult>();
    m_haptics = container.TryResolve<IHaptics>();
    m_audioManager = container.TryResolve<IAudioManager>();
    m_assets = container.TryResolve<AssetSystem>();
    m_transactPanelSprites = m_gameConfig ? m_gameConfig->TransactPanelSprites() : std::vector<std::string>{};
    if (!m_config) {
        Log::ErrorFormat("{0} has no CurrencyPendulumConfig: the cursor does not swing", Name());
    }
}

void CurrencyPendulumWidget::OnCreated() {
    UiAnimatedWidgetOf<MoneyProfitData>::OnCreated();
    if (UiRect* arrow = m_arrowRect.Get()) {
        // Update keeps turning the arrow during a show, so the authored rotation is remembered
        // here for StartCursorAnimation to put back.
        m_defaultArrowRotation = arrow->Object().GetTransform().LocalRotation();
        m_defaultArrowVectorUp = m_defaultArrowRotation * Vector3::Up();
    }
}

// The timers, subscriptions and load waits run callbacks that use this object, so they are dropped
// with it. That includes the waits for the gold model and the TransactPanel, which HideWidget
// leaves in place.
void CurrencyPendulumWidget::OnDestroyed() {
    StopCursorAnimation();
    m_multipleSubscription.Dispose();
    m_nothanksSequence.Dispose();
    m_sequences.Dispose();
    m_goldModelWaits.Dispose();
    m_transactPanelWait.Dispose();
    m_bindings.clear();
}

// ---- show and hide ----------------------------------------------------------------------------

void CurrencyPendulumWidget::ShowWidget(UIPanelDataPtr widgetData, bool immediate) {
    UiAnimatedWidgetOf<MoneyProfitData>::ShowWidget(std::move(widgetData), immediate);
    // Raised before the data is checked, so even a show that hides itself at once makes the video
    // and model callbacks of earlier shows stale.
    ++m_showId;
    const std::shared_ptr<MoneyProfitData> data = Data();
    // There is nothing to multiply without a positive profit and a multiplier, so the widget
    // closes immediately and none of the setup below runs.
    if (!data || !data->HasMultiplier() || data->SoftMoneyProfit <= 0) {
        HideWidget(true);
        return;
    }

    m_received = false;
    m_ended = false;
    m_videoPending = false;
    m_sequences.Dispose();
    // Credit looks for this panel: when it is shown, the ending waits for the CoinsAwaiter
    // callback, and when it is not, End runs at once.
    if (const std::shared_ptr<UIManager> ui = m_uiManager.lock(); ui && !ui->IsShow<CoinsPanel>()) {
        ui->ShowPanel<CoinsPanel>();
    }
    LoadGoldModel();

    SetText(m_moneyProfitText.Get(), NumberFormat::Format(data->SoftMoneyProfit, MONEY_FORMAT));
    RebuildProfitLayout();

    if (data->IsWin) {
        ShowWin(*data);
    } else {
        ShowLose();
    }

    SetText(m_noThanksText.Get(),
            Log::Format(m_noThanksFormat, NumberFormat::Format(data->SoftMoneyProfit, MONEY_FORMAT)));
    // This comes after ShowWin or ShowLose has activated the button, so the decline stays hidden
    // until the delay has passed. The delay is 2.5 seconds without a GameConfig. HideWidget and a
    // finished video dispose the timer, so the button does not appear after either.
    ShowControl(m_NoThanksButton.Get(), false);
    m_nothanksSequence.Dispose();
    const float noThanksDelay = m_gameConfig ? m_gameConfig->DelayShowButtonNoThanks() : 2.5f;
    m_nothanksSequence =
        GetEngine().Loop().After(noThanksDelay, [this] { ShowControl(m_NoThanksButton.Get(), true); });

    // A video watched in an earlier show must not keep this show's cursor still.
    m_completeRewardedVideo = false;
    // The order matters: SetupSectorPoints takes its starting section from the sorted list, and
    // StartCursorAnimation does nothing until there are waypoints.
    SortSections();
    SetupSectorPoints();
    StartCursorAnimation();

    m_multipleSubscription.Dispose();
    // Called directly first, with no pulse, so the texts match the current multiple without a
    // vibration or sound on opening. This also replaces the figures ShowWin wrote from the data's
    // own Multiplier. Later changes arrive through the subscription and do pulse.
    OnMultipleChange(m_multipleReactive.Value(), false);
    m_multipleSubscription = m_multipleReactive.SubscribeChanges(
        [this](const int& multiple) { OnMultipleChange(multiple, true); });
}

void CurrencyPendulumWidget::ShowWin(const MoneyProfitData& data) {
    if (SceneObject* group = m_noMultiplierGroup.Get()) {
        group->SetActive(false);
    }
    ShowControl(ReplayControl(), false);
    if (SceneObject* group = m_multiplierGroup.Get()) {
        group->SetActive(true);
    }
    ShowControl(m_multiplierYesButtonWidget.Get(), false);
    // The accept button appears after a delay. By then the player may already have been paid, so
    // the reveal works out afresh whether it can be pressed. HideWidget drops this timer through
    // m_sequences.
    m_sequences += GetEngine().Loop().After(YES_REVEAL_DELAY, [this] {
        ShowControl(m_multiplierYesButtonWidget.Get(), true);
        SetYesInteractable(!m_received && !m_videoPending);
    });
    SetText(m_multiplierYesTitleText.Get(), Log::Format("x{0}", data.Multiplier));
    Bind(m_multiplierYesButtonWidget.Get(), &CurrencyPendulumWidget::OnMultiplierYesButtonClicked);
    SetYesInteractable(true);
    if (ButtonWidget* no = m_NoThanksButton.Get()) {
        no->SetActive(true);
    }
    Bind(m_NoThanksButton.Get(), &CurrencyPendulumWidget::OnMultiplierNoButtonClicked);
    SetText(m_multiplierProfitText.Get(),
            Log::Format(m_multipleMoneyProfitFormat,
                        NumberFormat::Format(data.SoftMoneyProfit * data.Multiplier, MONEY_FORMAT)));
}

// The lose variant binds the decline button and, when m_isReplayButton is set, the replay button;
// the multiplier group with the accept button stays inactive.
void CurrencyPendulumWidget::ShowLose() {
    if (SceneObject* group = m_multiplierGroup.Get()) {
        group->SetActive(false);
    }
    ShowControl(ContinueControl(), false);
    if (SceneObject* group = m_noMultiplierGroup.Get()) {
        group->SetActive(true);
    }
    if (ButtonWidget* no = m_NoThanksButton.Get()) {
        no->SetActive(true);
    }
    Bind(m_NoThanksButton.Get(), &CurrencyPendulumWidget::OnMultiplierNoButtonClicked);
    ButtonWidget* replay = ReplayControl();
    ShowControl(replay, m_isReplayButton);
    if (m_isReplayButton) {
        Bind(replay, &CurrencyPendulumWidget::OnReplayClicked);
    }
}

// Undoes what ShowWidget set up, so that the next show starts clean: listeners are removed through
// their stored ids, and the sorted sections are forgotten so that the config is read again. A
// video still running is not cancelled; its outcome is ignored because IsCurrentOffer requires the
// widget to be shown.
void CurrencyPendulumWidget::HideWidget(bool immediate) {
    StopCursorAnimation();
    m_multipleSubscription.Dispose();
    if (UI3DObject* holder = m_ui3DObject.Get()) {
        holder->ClearModel();
    }
    m_nothanksSequence.Dispose();
    m_sequences.Dispose();
    for (auto& [control, id] : m_bindings) {
        if (ButtonWidget* widget = control.Get()) {
            widget->RemoveListener(id);
        }
    }
    m_bindings.clear();
    m_videoPending = false;
    m_sortedPendulumSections.reset();
    UiAnimatedWidgetOf<MoneyProfitData>::HideWidget(immediate);
}

// Opens a winning show with made-up data of 100 coins. Its buttons work as in a real show, so
// pressing them adds coins to the player's balance and saves it.
void CurrencyPendulumWidget::ForceShow() {
    auto data = std::make_shared<MoneyProfitData>();
    data->Multiplier = 2;
    data->IsWin = true;
    data->SoftMoneyProfit = 100;
    ShowWidget(std::move(data), false);
}

void CurrencyPendulumWidget::ForceHide() {
    HideWidget(false);
}

void CurrencyPendulumWidget::ForceReset() {
    ForceHide();
    ForceShow();
}

// Prepares sectors and waypoints without a show. Sections that are already sorted are kept, so
// changed config values come in only after HideWidget has cleared them.
void CurrencyPendulumWidget::SetupSectors() {
    SortSections();
    SetupSectorPoints();
}

// ---- sectors and the swing --------------------------------------------------------------------

void CurrencyPendulumWidget::SortSections() {
    // A non-empty result is reused until HideWidget resets it; an empty one is built again on the
    // next call.
    if (m_sortedPendulumSections && !m_sortedPendulumSections->empty()) {
        return;
    }
    std::vector<PendulumSection> sections = m_config ? m_config->Sections() : std::vector<PendulumSection>{};
    std::stable_sort(
        sections.begin(), sections.end(),
        [](const PendulumSection& a, const PendulumSection& b) { return a.MaxAngle < b.MaxAngle; });
    // Works on a copy, so the shared config keeps its authored order. MaxAngles of 30, 10 and 20
    // become 10, 20 and 30, and the second and third sections get a MinPowerRatio of 10 and 20.
    // The first keeps its own value.
    for (size_t i = 0; i + 1 < sections.size(); ++i) {
        sections[i + 1].MinPowerRatio = sections[i].MaxAngle;
    }
    if (sections.empty()) {
        Log::WarningFormat("{0} has no pendulum sections: the multiplier stays {1}", Name(), Multiplier());
    }
    m_sortedPendulumSections = std::move(sections);
}

void CurrencyPendulumWidget::SetupSectorPoints() {
    m_points.clear();
    Vector2 frameOffset;
    if (SceneObject* parent = m_wayPointsParent.Get()) {
        const UiRect* arrow = m_arrowRect.Get();
        // The waypoints are converted to the space of the arrow's parent, because
        // SetCursorPosition writes them as the arrow's anchored position.
        const SceneObject* frame = arrow ? arrow->Object().Parent() : nullptr;
        if (frame != nullptr && !OffsetIn(*parent, frame, frameOffset)) {
            Log::WarningFormat("{0}: the cursor's parent holds no waypoints; they are read as its own",
                               Name());
            // The failed climb has left a partial sum behind, which would shift the whole path if
            // it were kept.
            frameOffset = {};
        }
        for (const SceneObject* child : parent->Children()) {
            const UiRect* rect = child->GetComponent<UiRect>();
            const Vector2 position = frameOffset + (rect ? rect->AnchoredPosition() : Vector2{});
            m_points.push_back({position.x, position.y, 0});
        }
    }
    if (m_points.empty()) {
        Log::WarningFormat("{0} has no waypoints: the cursor does not swing", Name());
        m_middleDownArrowPoint = {};
        m_middleDownSectionRefPoint = {};
    } else {
        // With five waypoints this is the third, index 2; with four it is also index 2, the first
        // one past the centre. The lean pivot and the angle reference both hang straight below
        // this point, so a path with an even count is not measured from its exact middle.
        const Vector3 middle = m_points[m_points.size() / 2];
        const float pivotOffset = m_config ? m_config->ArrowPointAroundRotateDownOffset() : 0.0f;
        const float refOffset = m_config ? m_config->SectionRefPointDownOffset() : 0.0f;
        m_middleDownArrowPoint = middle + Vector3::Down() * pivotOffset;
        m_middleDownSectionRefPoint = middle + Vector3::Down() * refOffset;
    }
    m_lastSelectedSection.reset();
    // Gives GetPendulumSection something to return before a first match, for a cursor that starts
    // beyond the widest sector.
    if (m_sortedPendulumSections && !m_sortedPendulumSections->empty()) {
        m_lastSelectedSection = m_sortedPendulumSections->front();
    }
}

void CurrencyPendulumWidget::StartCursorAnimation() {
    StopCursorAnimation();
    // After a fully watched video the multiplier has been paid out, so the swing stays off until
    // the next ShowWidget clears the flag.
    if (m_completeRewardedVideo || m_points.empty() || m_arrowRect.Get() == nullptr) {
        return;
    }
    // Starts from the first waypoint at every call, so a swing resumed after a closed video does
    // not continue from where the player stopped it.
    SetCursorPosition(m_points.front());
    m_arrowRect->Object().GetTransform().SetLocalRotation(m_defaultArrowRotation);
    const float duration = m_config ? m_config->MoveIterationDuration() : 1.0f;
    const Ease ease = m_config ? m_config->m_ease : Ease::InOutCubic;
    m_swing = tweens::PathTo(
                  GetEngine().Tweens(), [this] { return CursorPosition(); },
                  [this](Vector3 position) { SetCursorPosition(position); }, m_points, duration)
                  .SetEase(ease)
                  .SetLoops(-1, LoopType::PingPong)
                  .BindTo(*this);
}

void CurrencyPendulumWidget::StopCursorAnimation() {
    m_swing.Kill();
    m_swing = Tween();
}

Vector3 CurrencyPendulumWidget::CursorPosition() const {
    const UiRect* arrow = m_arrowRect.Get();
    const Vector2 position = arrow ? arrow->AnchoredPosition() : Vector2{};
    return {position.x, position.y, 0};
}

void CurrencyPendulumWidget::SetCursorPosition(Vector3 position) {
    if (UiRect* arrow = m_arrowRect.Get()) {
        arrow->SetAnchoredPosition({position.x, position.y});
    }
}

void CurrencyPendulumWidget::SetCursorUp(Vector3 up) {
    UiRect* arrow = m_arrowRect.Get();
    // A vector of almost no length has no direction, so the arrow keeps its current rotation.
    if (arrow == nullptr || up.x * up.x + up.y * up.y < 1e-12f) {
        return;
    }
    // A turn about z, counter-clockwise, from straight up to `up`.
    const float degrees = std::atan2(-up.x, up.y) * RADIANS_TO_DEGREES;
    // For the vector (1, 0) this is atan2(-1, 0), or -90 degrees, a quarter turn clockwise; (-1,
    // 1) gives 45 degrees counter-clockwise.
    arrow->Object().GetTransform().SetLocalRotation(Quaternion::Euler(0, 0, degrees));
}

// Returns an unsigned angle from 0 to 180 degrees, which is what mirrors the sectors: (1, 1) and
// (-1, 1) both give 45. A vector of almost no length counts as pointing straight up.
float CurrencyPendulumWidget::AngleFromUp(Vector2 direction) {
    const Vector2 up{0, 1};
    const double lengths = static_cast<double>(direction.Length()) * up.Length();
    if (lengths < 1e-15) {
        return 0;
    }
    // Rounding can push the quotient slightly past 1, where acos would return NaN; the clamp
    // prevents that.
    const double cosine = std::clamp(static_cast<double>(Vector2::Dot(up, direction)) / lengths, -1.0, 1.0);
    return static_cast<float>(std::acos(cosine) * RADIANS_TO_DEGREES);
}

const CurrencyPendulumWidget::PendulumSection* CurrencyPendulumWidget::GetPendulumSection(
    Vector3 cursorPosition) {
    if (!m_sortedPendulumSections || m_sortedPendulumSections->empty()) {
        return nullptr;
    }
    // With the middle waypoint at (0, 0) and a reference offset of 720, a cursor at (240, 0) is
    // seen along (240, 720), about 18.4 degrees from up.
    const Vector3 v = (cursorPosition - m_middleDownSectionRefPoint).Normalized();
    const float angle = AngleFromUp({v.x, v.y});
    // The list is ascending, so the first section whose MaxAngle is not exceeded is the narrowest
    // that fits. With limits of 10, 20 and 30, an angle of 10 still picks the first and 15 the
    // second. At 40 nothing matches and the previous selection stands. The returned pointer refers
    // to m_lastSelectedSection, whose contents a later call may replace.
    for (const PendulumSection& section : *m_sortedPendulumSections) {
        if (angle <= section.MaxAngle) {
            m_lastSelectedSection = section;
            break;
        }
    }
    return m_lastSelectedSection ? &*m_lastSelectedSection : nullptr;
}

// Reads the position the tween has written rather than driving the movement itself. Once the swing
// is stopped the position stands still, and the multiplier stays with it.
void CurrencyPendulumWidget::Update() {
    if (!IsShowed() || !m_sortedPendulumSections || m_points.empty()) {
        return;
    }
    const Vector3 position = CursorPosition();
    SetCursorUp(position - m_middleDownArrowPoint);
    // The value is set only when it differs, so the vibration and sound in OnMultipleChange mark a
    // change of multiplier instead of running each frame. Neighbouring sections with the same
    // Multiple pass without a pulse.
    if (const PendulumSection* section = GetPendulumSection(position);
        section && section->Multiple != Multiplier()) {
        m_multipleReactive.SetValue(section->Multiple);
    }
}

void CurrencyPendulumWidget::OnMultipleChange(int multiple, bool pulse) {
    if (pulse && m_haptics) {
        m_haptics->LightImpact();
    }
    if (pulse && m_audioManager) {
        m_audioManager->PlaySound(m_sectorSoundName);
    }
    SetText(m_multiplierYesTitleText.Get(), Log::Format(m_multipleTextTemplate, multiple));
    const double profit = Data() ? Data()->SoftMoneyProfit : 0.0;
    SetText(m_multiplierProfitText.Get(),
            Log::Format(m_multipleMoneyProfitFormat, NumberFormat::Format(profit * multiple, MONEY_FORMAT)));
}

// ---- controls ---------------------------------------------------------------------------------

void CurrencyPendulumWidget::OnMultiplierYesButtonClicked() {
    // The button is disabled below while the video runs, so this test also turns away a second
    // press.
    if (m_received || !IsYesInteractable() || !Data()) {
        return;
    }
    // Stopping the swing before the video fixes the multiplier: the reward is computed only when
    // the video finishes, from whatever Multiplier() says then.
    StopCursorAnimation();
    m_videoPending = true;
    SetYesInteractable(false);
    if (!m_ads) {
        Log::ErrorFormat("{0} has no ads service: the offer goes back", Name());
        ErrorRewardedVideo();
        SetYesInteractable(!m_received);
        return;
    }
    // The outcomes run later; each one checks that the widget and its show are still there.
    const std::weak_ptr<const void> alive = LifetimeToken();
    const uint64_t showId = m_showId;
    // A closed or failed video resumes the swing and enables the button for another try. A
    // finished one pays the multiplied profit, for example 100 coins at x3 as 300, and resets the
    // count of declined offers.
    m_ads->TryShowRewardedVideo(
        [this, alive, showId] {
            if (!alive.expired() && IsCurrentOffer(showId)) {
                CloseRewardedVideo();
                SetYesInteractable(true);
            }
        },
        [this, alive, showId] {
            if (alive.expired() || !IsCurrentOffer(showId)) {
                return;
            }
            CompleteRewardedVideo();
            if (m_resultScreenData) {
                m_resultScreenData->Data()->ProfitMultiplierTryIndex = 0;
            }
            ButtonWidget* yes = m_multiplierYesButtonWidget.Get();
            Credit(Data()->SoftMoneyProfit * Multiplier(), yes ? &yes->Object() : nullptr);
            m_nothanksSequence.Dispose();
        },
        [this, alive, showId](const std::string&) {
            if (!alive.expired() && IsCurrentOffer(showId)) {
                ErrorRewardedVideo();
                SetYesInteractable(true);
            }
        },
        m_placementPopupName);
}

bool CurrencyPendulumWidget::IsCurrentOffer(uint64_t showId) const {
    // Outcomes after the coins were credited (the decline pressed while the video ran, or a
    // closed report after the finished one) change nothing.
    return showId == m_showId && IsShowed() && Data() && !m_received;
}

// Can be pressed while a video is still pending. Whichever comes first sets m_received, and the
// later one is ignored.
void CurrencyPendulumWidget::OnMultiplierNoButtonClicked() {
    if (m_received || !Data()) {
        return;
    }
    if (m_resultScreenData) {
        ++m_resultScreenData->Data()->ProfitMultiplierTryIndex;
    } else {
        Log::WarningFormat("{0} has no ResultScreenData: the declined offer is not counted", Name());
    }
    ButtonWidget* no = m_NoThanksButton.Get();
    Credit(Data()->SoftMoneyProfit, no ? &no->Object() : nullptr);
    StopCursorAnimation();
}

void CurrencyPendulumWidget::OnNoMultiplierContinueClicked() {
    if (m_received || !Data()) {
        return;
    }
    ButtonWidget* control = ContinueControl();
    Credit(Data()->SoftMoneyProfit, control ? &control->Object() : nullptr);
}

// Restarts the level without crediting the profit; Credit and End are not involved.
void CurrencyPendulumWidget::OnReplayClicked() {
    if (m_levelResult) {
        m_levelResult->OnLevelRestart();
    } else {
        Log::ErrorFormat("{0} has no level result to restart the level", Name());
    }
}

void CurrencyPendulumWidget::CompleteRewardedVideo() {
    // With this flag set, CloseRewardedVideo, ErrorRewardedVideo and StartCursorAnimation leave
    // the cursor still.
    m_completeRewardedVideo = true;
    StopCursorAnimation();
}

void CurrencyPendulumWidget::CloseRewardedVideo() {
    m_videoPending = false;
    if (!m_completeRewardedVideo) {
        StartCursorAnimation();
    }
}

void CurrencyPendulumWidget::ErrorRewardedVideo() {
    m_videoPending = false;
    if (!m_completeRewardedVideo) {
        StartCursorAnimation();
    }
}

// ---- crediting and the end --------------------------------------------------------------------

void CurrencyPendulumWidget::Credit(double money, SceneObject* origin) {
    // Set before anything else, so callbacks triggered by the signal or the saves below already
    // see the offer as paid.
    m_received = true;
    const std::shared_ptr<UIManager> ui = m_uiManager.lock();
    const bool coinsShown = ui && ui->IsShow<CoinsPanel>();
    const std::weak_ptr<const void> alive = LifetimeToken();
    if (coinsShown && m_signalBus) {
        // The callback may run long after this call, so it checks the lifetime token before
        // touching the widget.
        m_signalBus->Fire(CoinsAwaiter(money, origin, [this, alive] {
            if (!alive.expired()) {
                End();
            }
        }));
    }
    if (m_user) {
        m_user->SetCoinsCount(m_user->CoinsCount() + money);
        m_user->Save();
    } else {
        Log::ErrorFormat("{0} has no player to credit {1} coins to", Name(), money);
    }
    if (m_gameData) {
        m_gameData->Save();
    }
    // Without coins, or without the panel, there is nothing to wait for and the ending starts
    // here. For zero coins with the panel shown, the awaiter may call End as well; m_ended makes
    // the second call harmless.
    if (money == 0 || !coinsShown) {
        Log::Warning(NO_MONEY_WARNING);
        End();
    }
}

void CurrencyPendulumWidget::End() {
    if (m_ended) {
        return;
    }
    m_ended = true;
    const std::shared_ptr<UIManager> ui = m_uiManager.lock();
    if (!ui) {
        return;
    }
    // The closing callback captures the manager weakly and not the widget, because hiding the
    // result panel has to work even after the widget is destroyed.
    const std::weak_ptr<UIManager> manager = ui;
    SetTransactPanelOpen(
        *ui, false,
        [manager] {
            // The widget may be gone by now; the result panel is found by its class.
            if (const std::shared_ptr<UIManager> panels = manager.lock();
                panels && panels->IsShow<ResultPanel>()) {
                panels->HidePanel<ResultPanel>();
            }
        },
        END_CURTAIN_DELAY);
    GiveTransactPanelLook();
}

void CurrencyPendulumWidget::GiveTransactPanelLook() {
    const std::shared_ptr<UIManager> ui = m_uiManager.lock();
    if (!ui) {
        return;
    }
    const auto apply = [this](UIPanel& panel) {
        if (m_transactPanelSprites.empty()) {
            return;
        }
        // Drawn once outside the loop, so the panel's direct children that have an Image share the
        // same sprite.
        const int index = GetEngine().GetRandom().Range(0, static_cast<int>(m_transactPanelSprites.size()));
        const std::string& sprite = m_transactPanelSprites[static_cast<size_t>(index)];
        for (SceneObject* child : panel.Object().Children()) {
            if (Image* image = child->GetComponent<Image>()) {
                image->SetSprite(sprite);
            }
        }
    };
    if (TransactPanel* panel = ui->TryGetPanel<TransactPanel>()) {
        apply(*panel);
        return;
    }
    // When no TransactPanel exists yet, its look is applied as it is shown. The event reports
    // other panels too, so the wait continues until one of the right class arrives, then ends
    // itself.
    m_transactPanelWait = ui->EventPanelShow.Subscribe([this, apply](UIPanel& panel) {
        if (dynamic_cast<TransactPanel*>(&panel) != nullptr) {
            apply(panel);
            m_transactPanelWait.Dispose();
        }
    });
}

// ---- helpers ----------------------------------------------------------------------------------

void CurrencyPendulumWidget::LoadGoldModel() {
    UI3DObject* holder = m_ui3DObject.Get();
    if (holder == nullptr || m_smallGoldModelReference.empty() || !m_assets || m_container == nullptr) {
        return;
    }
    const std::shared_ptr<AssetLoad> load =
        m_assets->InstantiateTemplate(AssetKey(m_smallGoldModelReference), &holder->Object(), *m_container);
    const std::weak_ptr<const void> alive = LifetimeToken();
    // If a second show begins while the first show's model is loading, the first load returns with
    // id 1 against a current id of 2, and its model is destroyed. The holder therefore receives
    // just the model of the running show.
    const uint64_t showId = m_showId;
    // Every load is waited for, also after a hide: a model arriving for a show that is over goes.
    m_goldModelWaits += load->WhenDone([this, alive, showId](const AssetLoad& done) {
        if (alive.expired()) {
            return;
        }
        SceneObject* model = done.Instance();
        UI3DObject* target = m_ui3DObject.Get();
        if (model == nullptr || target == nullptr) {
            Log::WarningFormat("{0}: the gold model {1} did not load", Name(), m_smallGoldModelReference);
            return;
        }
        if (showId != m_showId || !IsShowed()) {
            model->Destroy();
            return;
        }
        target->Setup(model, false);
    });
}

void CurrencyPendulumWidget::Bind(ButtonWidget* control, void (CurrencyPendulumWidget::*action)()) {
    if (control == nullptr) {
        return;
    }
    // An earlier listener on the same control is removed first. Without this, a second ShowWidget
    // with no hide in between would make one click run its action twice.
    for (auto it = m_bindings.begin(); it != m_bindings.end();) {
        if (it->first.Get() == control) {
            control->RemoveListener(it->second);
            it = m_bindings.erase(it);
        } else {
            ++it;
        }
    }
    const ButtonWidget::ListenerId id = control->AddListener([this, action] { (this->*action)(); });
    // An id of 0 is not stored, so HideWidget has no listener to remove for it.
    if (id != 0) {
        m_bindings.emplace_back(ObjectRef<ButtonWidget>(control), id);
    }
}

void CurrencyPendulumWidget::SetYesInteractable(bool interactable) {
    if (ButtonWidget* yes = m_multiplierYesButtonWidget.Get()) {
        yes->SetInteractable(interactable);
    }
}

// Requires an enabled button and a widget that is shown, so a press does not count before the
// delayed reveal.
bool CurrencyPendulumWidget::IsYesInteractable() const {
    const ButtonWidget* yes = m_multiplierYesButtonWidget.Get();
    const ::tidora::Button* button = yes ? yes->Button() : nullptr;
    return button != nullptr && button->IsInteractable() && yes->IsShowed();
}

::tidora::Button* CurrencyPendulumWidget::DeclineControl() const {
    const ButtonWidget* no = m_NoThanksButton.Get();
    // Null once the coins are credited or while the decline is still hidden, so a caller gets the
    // button only when pressing it would have an effect.
    return !m_received && no != nullptr && no->IsShowed() ? no->Button() : nullptr;
}

// m_isShortNoMultiplier chooses between two authored layouts; ReplayControl follows the same flag,
// so both controls come from one layout.
ButtonWidget* CurrencyPendulumWidget::ContinueControl() const {
    return m_isShortNoMultiplier ? m_noMultiplierContinueShort.Get() : m_noMultiplierContinue.Get();
}

ButtonWidget* CurrencyPendulumWidget::ReplayControl() const {
    return m_isShortNoMultiplier ? m_noMultiplierReplayShort.Get() : m_noMultiplierReplay.Get();
}

void CurrencyPendulumWidget::ShowControl(ButtonWidget* control, bool shown) {
    if (control == nullptr) {
        return;
    }
    if (shown) {
        // The object is activated before its widget is asked to show. Hiding goes through
        // HideWidget alone and is immediate.
        control->SetActive(true);
        control->ShowWidget(nullptr, false);
    } else {
        control->HideWidget(true);
    }
}

void CurrencyPendulumWidget::SetText(Text* text, const std::string& value) {
    if (text != nullptr) {
        text->SetText(value);
    }
}

// Called after the profit text changes, since a longer or shorter number alters the space its
// neighbours get. It rebuilds the whole owning canvas, and does nothing without a layout, a UiRect
// or a canvas.
void CurrencyPendulumWidget::RebuildProfitLayout() {
    const SceneObject* layout = m_profitLayout.Get();
    const UiRect* rect = layout ? layout->GetComponent<UiRect>() : nullptr;
    if (Canvas* canvas = rect ? rect->OwnerCanvas() : nullptr) {
        canvas->RebuildLayout();
    }
}

// ---- registration -----------------------------------------------------------------------------

void CurrencyPendulumWidget::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    using W = CurrencyPendulumWidget;
    // These strings are the keys content files use, so renaming one cuts off the values authored
    // under it. Formats, flags and names are registered here as plain fields; links to scene
    // objects follow separately as references.
    registry.Register<W>("Tidora.Game.Result.CurrencyPendulumWidget", "Tidora.Game")
        .Base<UiAnimatedWidget>()
        .Field("m_multipleMoneyProfitFormat", &W::m_multipleMoneyProfitFormat)
        .Field("m_isShortNoMultiplier", &W::m_isShortNoMultiplier)
        .Field("m_isReplayButton", &W::m_isReplayButton)
        .Field("m_smallGoldModelReference", &W::m_smallGoldModelReference)
        .Field("m_noThanksFormat", &W::m_noThanksFormat)
        .Field("m_multipleTextTemplate", &W::m_multipleTextTemplate)
        .Field("m_placementPopupName", &W::m_placementPopupName)
        .Field("m_sectorSoundName", &W::m_sectorSoundName);
    components.Add<W>(registry)
        .Reference("m_animator", &W::m_animator)
        .Reference("m_profitLayout", &W::m_profitLayout)
        .Reference("m_moneyProfitText", &W::m_moneyProfitText)
        .Reference("m_NoThanksButton", &W::m_NoThanksButton)
        .Reference("m_multiplierGroup", &W::m_multiplierGroup)
        .Reference("m_multiplierYesButtonWidget", &W::m_multiplierYesButtonWidget)
        .Reference("m_multiplierYesTitleText", &W::m_multiplierYesTitleText)
        .Reference("m_multiplierProfitText", &W::m_multiplierProfitText)
        .Reference("m_noMultiplierGroup", &W::m_noMultiplierGroup)
        .Reference("m_noMultiplierContinue", &W::m_noMultiplierContinue)
        .Reference("m_noMultiplierContinueShort", &W::m_noMultiplierContinueShort)
        .Reference("m_noMultiplierReplay", &W::m_noMultiplierReplay)
        .Reference("m_noMultiplierReplayShort", &W::m_noMultiplierReplayShort)
        .Reference("m_ui3DObject", &W::m_ui3DObject)
        .Reference("m_noThanksText", &W::m_noThanksText)
        .Reference("m_arrowRect", &W::m_arrowRect)
        .Reference("m_wayPointsParent", &W::m_wayPointsParent);
}

}  // namespace tidora
