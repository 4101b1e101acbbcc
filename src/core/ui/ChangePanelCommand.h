#pragma once

#include <memory>
#include <string>

#include "core/ui/PanelCommand.h"
#include "core/ui/UIPanelData.h"
#include "platform/container/Factory.h"

namespace tidora {

class Camera;
class DependencyContainer;
class HidePanelCommand;
class ShowPanelCommand;
class UIPanel;

// Shows one panel in place of another: the old panel starts hiding as soon as the new panel's
// template has loaded (before the new one is instantiated). Completes with the show's result; the
// hide's own completion is not waited for. Cancelled, it cancels its show (which destroys a panel
// it had created); the old panel is then left as it is unless its hide had started.
class ChangePanelCommand : public PanelCommand {
public:
    using Factory = ::tidora::Factory<ChangePanelCommand, UIPanel*, std::string, Camera*, UIPanelDataPtr,
                                      DependencyContainer*, bool>;

    ChangePanelCommand(DependencyContainer& owner, UIPanel* panelToHide, std::string showPanelId,
                       Camera* uiCamera, UIPanelDataPtr data, DependencyContainer* container, bool instant);

    const std::string& ShowPanelId() const { return m_showPanelId; }
    // The show command, once started; null before.
    const std::shared_ptr<ShowPanelCommand>& ShowCommand() const { return m_show; }
    // The old panel's hide has been started.
    bool HideStarted() const { return m_hide != nullptr; }

protected:
    void Start() override;
    void OnCanceled() override;

private:
    std::string m_showPanelId;
    Camera* m_uiCamera;
    UIPanelDataPtr m_data;
    DependencyContainer* m_container;
    bool m_instant;
    std::shared_ptr<
        ::tidora::Factory<ShowPanelCommand, std::string, Camera*, UIPanelDataPtr, DependencyContainer*, bool>>
        m_showPanelCommandFactory;
    std::shared_ptr<::tidora::Factory<HidePanelCommand, UIPanel*, bool>> m_hidePanelCommandFactory;
    std::shared_ptr<ShowPanelCommand> m_show;
    std::shared_ptr<HidePanelCommand> m_hide;
    Disposable m_loaded;
    Disposable m_showDone;
};

}  // namespace tidora
