#pragma once

#include <string>
#include <string_view>

#include "core/ui/ConfirmPopupPanelData.h"
#include "core/ui/UIMessageBoard.h"
#include "platform/reactive/Disposable.h"
#include "platform/scene/ObjectRef.h"

namespace tidora {

class ComponentTypes;
class TypeRegistry;

class Button;
class Text;

// A message with one button; a click runs the button's action and hides the popup.
//
// Content fields: "m_message" and "m_buttonName" (texts), "m_button" (the button).
class ConfirmPopupPanel : public UIMessageBoard<ConfirmPopupPanelData> {
public:
    // Makes the type and its fields known to content files.
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    void Initialize(UIPanelDataPtr data) override;
    void UpdatePanel(UIPanelDataPtr data) override;

    // Runs the button's action and asks for the hide; later clicks of the same showing do nothing.
    void OnClick();

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void Refresh();

    ObjectRef<Text> m_message;
    ObjectRef<Text> m_buttonName;
    ObjectRef<::tidora::Button> m_button;
    std::string m_buttonDefaultName;
    bool m_answered = false;
    Disposable m_clickSubscription;
};

}  // namespace tidora
