/*
 * Runs a cover that starts transparent and is timed in two phases by Tick. The first phase counts
 * from ShowPanel until the spinner is due; ShowSpinner then sets m_showLoading, which switches
 * Tick to the second phase, counted from the spinner's appearance. Only the second phase holds
 * m_canHide at false. HidePanel does not test m_canHide itself, so a caller that wants the minimum
 * time respected has to watch it.
 */
#include "core/ui/LoadingPanel.h"

#include "core/ui/UIPanelAnimator.h"
#include "platform/content/ComponentTypes.h"
#include "platform/engine/Engine.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/types/TypeBuilder.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiGraphic.h"

namespace tidora {

namespace {

// Times are compared on the fixed-step clock, whose sums of 1/60 land a hair off the decimal
// values; this keeps "0.5 s later" on the frame a player would call 0.5 s later.
constexpr double TIME_EPSILON = 1e-6;
constexpr float VISUAL_DELAY_SEC = 0.1f;
constexpr float SPIN_PERIOD_SEC = 2.0f;

}  // namespace

void LoadingPanel::SetBackgroundImage(UiGraphic* image) {
    m_bgImage = ObjectRef<UiGraphic>(image);
}

CanvasGroup* LoadingPanel::Content() const {
    return m_content.Get();
}

void LoadingPanel::SetContent(CanvasGroup* content) {
    m_content = ObjectRef<CanvasGroup>(content);
}

void LoadingPanel::ShowPanel(bool showInstant) {
    UIPanel::ShowPanel(showInstant);
    if (SceneObject* spinner = Spinner()) {
        spinner->SetActive(false);
    }
    // The cover is up but see-through from here; ShowSpinner fades it in from this zero.
    SetCoverAlpha(0);
    m_showLoading = false;
    m_panelStartTime = Loop().Time();
}

// With both durations at 0.5 s and a show at 10.0 s, the spinner appears at 10.5 s and m_canHide
// turns true again at 11.0 s.
void LoadingPanel::Tick() {
    // No time is checked in other states, so a load that ends before the delay brings up no
    // spinner during its hide.
    if (State() != PanelState::Show && State() != PanelState::Showing) {
        return;
    }
    const double now = Loop().Time();
    if (m_showLoading) {
        if (now - m_showLoadingStartTime + TIME_EPSILON >= m_minShowLoadingDuration) {
            m_canHide = true;
        }
    } else if (now - m_panelStartTime + TIME_EPSILON >= m_delayBeforeShow) {
        ShowSpinner(now);
    }
}

void LoadingPanel::ShowSpinner(double now) {
    // The callbacks below capture this reference instead of the raw pointer, because they run
    // later and must find out whether the panel still exists.
    ObjectRef<LoadingPanel> self(*this);
    tweens::To<float>(
        GetEngine().Tweens(), [self] { return self ? self->CoverAlpha() : 1.0f; },
        [self](float alpha) {
            if (self) {
                self->SetCoverAlpha(alpha);
            }
        },
        1.0f, SHOW_ANIM_DURATION_SEC)
        .SetTarget(&Object())
        .BindTo(*this);
    // At 0.1 s against a fade of 0.2 s, listeners hear true halfway through the fade's time. The
    // handle is kept so that HidePanel can call the announcement off.
    m_visualDelay = Loop().After(VISUAL_DELAY_SEC, [self] {
        if (self) {
            self->TriggerVisual.Raise(true);
        }
    });
    if (SceneObject* spinner = Spinner()) {
        spinner->SetActive(true);
        // A full turn takes 2 s, or 180 degrees per second. Each turn ends at the angle it began
        // with, so the linear restart shows no jump, and the loop has no end of its own.
        tweens::LocalRotateBy(spinner->GetTransform(), Vector3{0, 0, -360}, SPIN_PERIOD_SEC)
            .SetEase(Ease::Linear)
            .SetLoops(-1, LoopType::Restart);
    }
    // The minimum time starts at the clock value Tick has already read, so both phases meet on the
    // same frame.
    m_showLoadingStartTime = now;
    m_canHide = false;
    m_showLoading = true;
}

void LoadingPanel::HidePanel(bool hideInstant) {
    UIPanel::HidePanel(hideInstant);
    // The endless spin has to be stopped here, as nothing in its own settings finishes it.
    if (SceneObject* spinner = Spinner()) {
        GetEngine().Tweens().Kill(static_cast<const void*>(spinner));
    }
    // A visual that has not been announced yet is not announced after the hide either.
    m_visualDelay.Dispose();
    // The flag is set as soon as the spinner appears, before the delayed announcement. A hide
    // within that 0.1 s therefore raises false without a true before it.
    if (m_showLoading) {
        TriggerVisual.Raise(false);
    }
}

float LoadingPanel::CoverAlpha() const {
    if (const CanvasGroup* content = Content()) {
        return content->Alpha();
    }
    const UiGraphic* image = BackgroundImage();
    // With neither a canvas group nor an image the cover counts as opaque, which is also the
    // fade's end value.
    return image ? image->GetColor().a : 1.0f;
}

void LoadingPanel::SetCoverAlpha(float alpha) {
    // A gradient background keeps its authored colours: its far colour has an alpha of its own,
    // which the image's colour does not fade.
    if (CanvasGroup* content = Content()) {
        content->SetAlpha(alpha);
    } else if (UiGraphic* image = BackgroundImage()) {
        // Only the alpha is replaced; red, green and blue are written back as they were read.
        Color color = image->GetColor();
        color.a = alpha;
        image->SetColor(color);
    }
}

void LoadingPanel::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    // The quoted names are the ones content files use, so they must stay the same when a C++
    // member is renamed. Durations given in content replace the 0.5 s defaults.
    registry.Register<LoadingPanel>("Meta.UI.MessageBoards.LoadingPanel", "Tidora.Core.UI")
        .Base<UIPanel>()
        .Property("m_layerOrder", &UIPanel::LayerOrder, &UIPanel::SetLayerOrder)
        .Field("m_delayBeforeShow", &LoadingPanel::m_delayBeforeShow)
        .Field("m_minShowLoadingDuration", &LoadingPanel::m_minShowLoadingDuration);
    components.Add<LoadingPanel>(registry)
        .ReferenceList("m_animators", &UIPanel::Animators, &UIPanel::ClearAnimators, &UIPanel::AddAnimator)
        .Reference("m_bgImage", &LoadingPanel::m_bgImage)
        .Reference("m_content", &LoadingPanel::m_content)
        .Reference("m_spinner", &LoadingPanel::m_spinner);
}

}  // namespace tidora
