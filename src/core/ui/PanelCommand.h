#pragma once

#include <memory>
#include <string>

#include "core/commands/AbstractCommand.h"
#include "platform/reactive/Disposable.h"
#include "platform/scene/ObjectRef.h"

namespace tidora {

class DependencyContainer;
class FrameLoop;
class UIPanel;

// A change to the set of visible panels. It starts on the next frame's update (never inside
// Execute), at most once, and only if it has not been cancelled by then. Cancelling completes it
// with failure at once; work already started checks `Canceled` at its next step.
class PanelCommand : public AbstractCommand {
public:
    // Runs on the frame loop bound in `owner`.
    explicit PanelCommand(DependencyContainer& owner);

    // The panel it concerns; null before a show command has created its panel, and once the
    // panel is destroyed.
    UIPanel* Panel() const { return m_panel.Get(); }
    const std::string& PanelId() const { return m_panelId; }
    bool Canceled() const { return m_canceled; }
    bool Started() const { return m_started; }

    void Execute() override;
    void Cancel();

protected:
    // Runs once, on the next frame's update after Execute.
    virtual void Start() = 0;
    // Runs once when the command is cancelled, before it reports; stops work it has handed on.
    virtual void OnCanceled() {}
    // Completes once; a later call does nothing (no listener hears two outcomes).
    void Complete(bool result);

    void SetPanel(UIPanel* panel);
    void SetPanelId(std::string panelId) { m_panelId = std::move(panelId); }
    // Valid once the command has started.
    FrameLoop& Loop() const { return *m_loop; }

private:
    std::shared_ptr<FrameLoop> m_loop;
    ObjectRef<UIPanel> m_panel;
    std::string m_panelId;
    Disposable m_nextFrame;
    bool m_canceled = false;
    bool m_started = false;
    bool m_executed = false;
};

}  // namespace tidora
