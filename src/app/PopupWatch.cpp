/*
 * Follows the confirm popup by polling on every update and reports differences only. A change of
 * visibility is handled first and resets the remembered button position; the position is then
 * worked out only while the popup shows. So a host hears of the popup before it hears where the
 * button is.
 */
#include "app/PopupWatch.h"

#include <fmt/format.h>

#include <memory>
#include <string>

#include "app/Application.h"
#include "core/ui/ConfirmPopupPanel.h"
#include "core/ui/UIManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"

namespace tidora {

Disposable WatchPopups(Application& application,
                       std::function<void(std::string_view, std::string_view)> report) {
    struct State {
        bool shown = false;
        std::string button;
    };
    auto state = std::make_shared<State>();
    return application.Loop().EveryUpdate([&application, report = std::move(report), state] {
        const auto ui = application.ProjectContainer().TryResolve<UIManager>();
        const bool shown = ui && ui->IsShow<ConfirmPopupPanel>();
        if (shown != state->shown) {
            state->shown = shown;
            // Without this, a second popup whose button sits where the last one did would never
            // report its position.
            state->button.clear();
            report(shown ? "popup-shown" : "popup-closed", "");
        }
        if (!shown) {
            return;
        }
        auto* panel = application.Scenes().FindComponent<ConfirmPopupPanel>();
        if (panel && panel->GetCanvas()) {
            // Rectangles are laid out when drawn or hit; a run without drawing has not yet.
            panel->GetCanvas()->RebuildLayout();
        }
        const Button* button = panel ? panel->GetComponentInChildren<Button>() : nullptr;
        const UiRect* rect = button ? button->GetComponent<UiRect>() : nullptr;
        // The popup may already be reported as shown here; the position follows on a later update,
        // once the button and its rectangle are found.
        if (!rect) {
            return;
        }
        // The mean of two diagonal corners is the centre: (40, 10) and (80, 30) give "60 20".
        const auto corners = rect->WorldCorners();
        const std::string centre =
            fmt::format("{} {}", (corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
        if (centre != state->button) {
            state->button = centre;
            report("popup-button", centre);
        }
    });
}

}  // namespace tidora
