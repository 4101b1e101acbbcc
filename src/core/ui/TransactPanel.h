#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/ui/UIPanel.h"
#include "platform/reactive/Disposable.h"
#include "platform/reactive/Event.h"
#include "platform/scene/ObjectRef.h"

namespace tidora {

class ComponentTypes;
class TypeRegistry;

class Animator;
class UIManager;

// The full-screen curtain drawn over scene switches. Its state machine closes it over the screen
// ("Close") and opens it again ("Open"), with the bool "IsInstant" for a jump to the end; the
// clips end with the events "OnOpenAnimationFinished" and "OnCloseAnimationFinished".
//
// Once shown it stays: the first show only initialises it, and every later open or close goes
// through UpdatePanel (see SetTransactPanelOpen).
//
// Content field: "m_animator" (the curtain's state machine).
// The curtain's data: whether it opens (true) or closes, and whether it jumps to the end.
class TransactPanelData : public UIPanelData {
public:
    TransactPanelData() = default;
    explicit TransactPanelData(bool isOpen, bool isInstant = false) : IsOpen(isOpen), IsInstant(isInstant) {}

    bool IsOpen = false;
    bool IsInstant = false;

    // "[TransactData IsOpen=True]"
    std::string ToString() const;
};

class TransactPanel : public UiPanel<TransactPanelData> {
public:
    // Makes the type and its fields known to content files.
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    static constexpr std::string_view TRIGGER_OPEN = "Open";
    static constexpr std::string_view TRIGGER_CLOSE = "Close";
    static constexpr std::string_view PARAM_IS_INSTANT = "IsInstant";
    static constexpr std::string_view EVENT_OPEN_FINISHED = "OnOpenAnimationFinished";
    static constexpr std::string_view EVENT_CLOSE_FINISHED = "OnCloseAnimationFinished";

    using TransactData = TransactPanelData;

    ::tidora::Animator* CurtainAnimator() const { return m_animator.Get(); }
    void SetCurtainAnimator(::tidora::Animator* animator);

    // True once the curtain has closed over the screen, false once it has opened again.
    bool IsShow() const { return m_isShow; }
    // The open state last asked for.
    bool IsOpen() const;

    void UpdatePanel(UIPanelDataPtr data) override;

    // The state machine's clip events end up here.
    void OnOpenAnimationFinished();
    void OnCloseAnimationFinished();

    Event<TransactPanel&> EventOpenAnimationFinished;
    Event<TransactPanel&> EventCloseAnimationFinished;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void ListenToCurtain();

    ObjectRef<::tidora::Animator> m_animator;
    bool m_isShow = false;
    Disposable m_clipEvents;
};

// Opens (isHideShadow true) or closes the curtain: a shown curtain is updated at once; otherwise
// it is shown, instantly, with that data. `onComplete`, when given, runs `delayComplete` seconds
// later on the frame clock, whatever the animation does.
void SetTransactPanelOpen(UIManager& manager, bool isHideShadow, std::function<void()> onComplete = {},
                          float delayComplete = 1.0f);

}  // namespace tidora
