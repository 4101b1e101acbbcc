/*
 * Chains a show and a hide into one command: it runs a show command, starts hiding the old panel
 * from that show's loaded event, and completes with the show's result. Both inner commands come
 * from factories resolved in the constructor, which Start checks before using them.
 */
#include "core/ui/ChangePanelCommand.h"

#include "core/ui/HidePanelCommand.h"
#include "core/ui/ShowPanelCommand.h"
#include "core/ui/UIPanel.h"
#include "platform/log/Log.h"

namespace tidora {

ChangePanelCommand::ChangePanelCommand(DependencyContainer& owner, UIPanel* panelToHide,
                                       std::string showPanelId, Camera* uiCamera, UIPanelDataPtr data,
                                       DependencyContainer* container, bool instant)
    : PanelCommand(owner),
      m_showPanelId(std::move(showPanelId)),
      m_uiCamera(uiCamera),
      m_data(std::move(data)),
      m_container(container),
      m_instant(instant),
      m_showPanelCommandFactory(owner.TryResolve<ShowPanelCommand::Factory>()),
      m_hidePanelCommandFactory(owner.TryResolve<HidePanelCommand::Factory>()) {
    SetPanel(panelToHide);
    // Without an old panel no id is set here, and the command amounts to a plain show.
    if (panelToHide != nullptr) {
        SetPanelId(panelToHide->PanelId());
    }
}

void ChangePanelCommand::Start() {
    if (!m_showPanelCommandFactory || !m_hidePanelCommandFactory) {
        Log::ErrorFormat("Cannot change panel {0}: the show and hide command factories are not bound",
                         PanelId());
        Complete(false);
        return;
    }
    m_show = m_showPanelCommandFactory->Create(m_showPanelId, m_uiCamera, m_data, m_container, m_instant);
    // Both handlers capture this to keep the command alive while the show runs.
    std::shared_ptr<AbstractCommand> self = shared_from_this();
    m_loaded = m_show->PanelLoadedEvent.Subscribe([this, self] {
        m_loaded.Dispose();
        if (UIPanel* old = Panel()) {
            m_hide = m_hidePanelCommandFactory->Create(old, m_instant);
            m_hide->Execute();
        }
    });
    m_showDone = m_show->SubscribeCompleted([this, self](ICommand&, bool result) {
        m_loaded.Dispose();
        m_showDone.Dispose();
        Complete(result);
    });
    // Runs last, because a show that loads or finishes within Execute would otherwise raise its
    // events before the handlers are attached.
    m_show->Execute();
}

void ChangePanelCommand::OnCanceled() {
    if (m_show) {
        m_show->Cancel();
    }
}

}  // namespace tidora
