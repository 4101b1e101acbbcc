/*
 * Shows a sample popup, chosen by name, once start-up has finished. ShowPopupAfterStartup polls
 * from the update loop and hands over to Show, which resolves the UI manager only then; the
 * buttons do nothing when pressed.
 */
#include "app/DeveloperPopups.h"

#include <memory>
#include <string>

#include "app/Application.h"
#include "core/loading/CoreLoader.h"
#include "core/ui/ConfirmPopupPanel.h"
#include "core/ui/DialoguePopupPanel.h"
#include "core/ui/NotificationPopupPanel.h"
#include "core/ui/UIManager.h"
#include "platform/log/Log.h"

namespace tidora {

namespace {

void Show(Application& application, const std::string& popup) {
    const auto ui = application.ProjectContainer().TryResolve<UIManager>();
    if (!ui) {
        Log::Error("No UI manager runs; the popup cannot be shown");
        return;
    }
    const auto noop = [] {};
    if (popup == "confirm") {
        ui->ShowPanel<ConfirmPopupPanel>(std::make_shared<ConfirmPopupPanelData>(
            "The fridge is restocked!", UiMessageBoardButton(UiMessageBoardButtonType::Ok, noop)));
    } else if (popup == "dialogue") {
        ui->ShowPanel<DialoguePopupPanel>(std::make_shared<DialoguePopupPanelData>(
            "Start the level again?", UiMessageBoardButton(UiMessageBoardButtonType::Confirm, noop),
            UiMessageBoardButton(UiMessageBoardButtonType::No, noop)));
    } else if (popup == "notification") {
        ui->ShowPanel<NotificationPopupPanel>(
            std::make_shared<NotificationPopupPanelData>("Coins collected"));
    } else {
        Log::ErrorFormat("Unknown popup '{0}'", popup);
    }
}

}  // namespace

Disposable ShowPopupAfterStartup(Application& application, std::string_view popup) {
    // No name means no subscription, just an empty handle.
    if (popup.empty()) {
        return {};
    }
    // Shared so that the flag outlives this call and copies of the callback agree on it.
    auto shown = std::make_shared<bool>(false);
    // The name is copied because the view may not outlive this call, while application is held by
    // reference and must outlive the subscription.
    return application.Loop().EveryUpdate([&application, name = std::string(popup), shown] {
        if (!*shown && application.IsStartupFinished()) {
            *shown = true;
            // The flag is already set, so an unknown name or absent UI manager is logged once, not
            // every update.
            Show(application, name);
        }
    });
}

}  // namespace tidora
