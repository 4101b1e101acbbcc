#pragma once

#include <string_view>

#include "core/ui/UIPanel.h"
#include "platform/reactive/Disposable.h"
#include "platform/reactive/Event.h"
#include "platform/reactive/Observable.h"

namespace tidora {

class CanvasGroup;
class ComponentTypes;
class TypeRegistry;

class UiGraphic;

// The full-screen loading cover. Its spinner appears only when loading takes longer than
// `m_delayBeforeShow` once the cover is up; once the spinner is shown, `CanHide` stays false for
// `m_minShowLoadingDuration` seconds so that it never just flickers.
//
// Until then the cover is see-through, and it fades in as a whole when the spinner appears, so
// that a short load shows nothing at all. The fade is carried by `m_content`, a canvas group over
// everything the cover draws (background, card, spinner, caption); without one, by the alpha of
// the background image (`m_bgImage`) alone.
class LoadingPanel : public UIPanel {
public:
    // Makes the type and its fields known to content files.
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    static constexpr float SHOW_ANIM_DURATION_SEC = 0.2f;

    // ---- set by the content or the code that builds the panel
    UiGraphic* BackgroundImage() const { return m_bgImage.Get(); }
    void SetBackgroundImage(UiGraphic* image);
    CanvasGroup* Content() const;
    void SetContent(CanvasGroup* content);
    SceneObject* Spinner() const { return m_spinner.Get(); }
    void SetSpinner(SceneObject* spinner) { m_spinner = ObjectRef<SceneObject>(spinner); }
    float DelayBeforeShow() const { return m_delayBeforeShow; }
    void SetDelayBeforeShow(float seconds) { m_delayBeforeShow = seconds; }
    float MinShowLoadingDuration() const { return m_minShowLoadingDuration; }
    void SetMinShowLoadingDuration(float seconds) { m_minShowLoadingDuration = seconds; }

    // The spinner is shown.
    bool ShowLoading() const { return m_showLoading; }
    const ObservableValue<bool>& CanHide() const { return m_canHide; }
    Disposable SubscribeCanHideChanges(std::function<void(const bool&)> onValue) {
        return m_canHide.SubscribeChanges(std::move(onValue));
    }
    // True when the spinner becomes visible, false when the panel hides with the spinner shown.
    Event<bool> TriggerVisual;

    void ShowPanel(bool showInstant) override;
    void HidePanel(bool hideInstant) override;
    void Tick() override;

private:
    friend class UIInstaller;

    void ShowSpinner(double now);
    float CoverAlpha() const;
    void SetCoverAlpha(float alpha);

    ObjectRef<UiGraphic> m_bgImage;
    ObjectRef<CanvasGroup> m_content;
    ObjectRef<SceneObject> m_spinner;
    float m_delayBeforeShow = 0.5f;
    float m_minShowLoadingDuration = 0.5f;

    double m_panelStartTime = 0;
    double m_showLoadingStartTime = 0;
    bool m_showLoading = false;
    ObservableValue<bool> m_canHide{true};
    Disposable m_visualDelay;
};

}  // namespace tidora
