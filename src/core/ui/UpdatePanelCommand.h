#pragma once

#include "core/ui/PanelCommand.h"
#include "core/ui/UIPanelData.h"
#include "platform/container/Factory.h"

namespace tidora {

class DependencyContainer;
class UIPanel;

// Gives a shown panel new data (UIPanel::UpdatePanel). Fails when the panel is gone by then.
class UpdatePanelCommand : public PanelCommand {
public:
    using Factory = ::tidora::Factory<UpdatePanelCommand, UIPanel*, UIPanelDataPtr>;

    UpdatePanelCommand(DependencyContainer& owner, UIPanel* uiPanel, UIPanelDataPtr uiPanelData);

protected:
    void Start() override;

private:
    UIPanelDataPtr m_data;
};

}  // namespace tidora
