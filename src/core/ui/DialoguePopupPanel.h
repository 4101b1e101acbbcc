#pragma once

#include <string>
#include <string_view>

#include "core/ui/DialoguePopupPanelData.h"
#include "core/ui/UIMessageBoard.h"
#include "platform/reactive/Disposable.h"
#include "platform/scene/ObjectRef.h"

namespace tidora {

class ComponentTypes;
class TypeRegistry;

class Button;
class Text;

// A question with two answers; either click runs its button's action and hides the popup. The
// labels are set when it is shown; an update changes only the message.
//
// Content fields: "m_message", "m_confirmButtonName", "m_declineButtonName" (texts),
// "m_confirmButton", "m_declineButton" (the buttons).
class DialoguePopupPanel : public UIMessageBoard<DialoguePopupPanelData> {
public:
    // Makes the type and its fields known to content files.
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    void Initialize(UIPanelDataPtr data) override;
    void UpdatePanel(UIPanelDataPtr data) override;

    // Each runs its button's action and asks for the hide; only the first answer counts.
    void OnConfirmButtonClick();
    void OnDeclineButtonClick();

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void Answer(const UiMessageBoardButton DialoguePopupPanelData::*button);

    ObjectRef<Text> m_message;
    ObjectRef<Text> m_confirmButtonName;
    ObjectRef<Text> m_declineButtonName;
    ObjectRef<::tidora::Button> m_confirmButton;
    ObjectRef<::tidora::Button> m_declineButton;
    std::string m_confirmButtonDefaultName;
    std::string m_declineButtonDefaultName;
    bool m_answered = false;
    DisposableGroup m_clickSubscriptions;
};

}  // namespace tidora
