/*
 * Polls on every update and calls `report` only when what it sees differs from what it last told.
 * Each tick looks at the result screen's control first and at the menu second, so the menu's early
 * returns never hold back a result report. Both halves remember their last report in one `State`
 * that lives with the subscription.
 */
#include "app/MenuWatch.h"

#include <fmt/format.h>

#include <memory>
#include <string>

#include "app/Application.h"
#include "app/ResultScreenControl.h"
#include "core/ui/UIManager.h"
#include "gamecore/menu/CustomMenuPanel.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace tidora {

namespace {

// The separator goes in only once some text has been gathered, so leading empty texts leave no
// blank line.
std::string LabelsOf(const Button& button) {
    std::string labels;
    for (const Text* text : button.GetComponentsInChildren<Text>()) {
        labels += labels.empty() ? text->GetText() : "\n" + text->GetText();
    }
    return labels;
}

}  // namespace

Disposable WatchMenu(Application& application,
                     std::function<void(std::string_view, std::string_view)> report) {
    struct State {
        bool reportedShown = false;
        std::string play;
        std::string resultControl;
    };
    // Shared so that copies of the callback keep working on one memory.
    auto state = std::make_shared<State>();
    return application.Loop().EveryUpdate([&application, report = std::move(report), state] {
        const auto ui = application.ProjectContainer().TryResolve<UIManager>();
        const Button* control = ui ? ResultScreenControl(*ui) : nullptr;
        if (control == nullptr) {
            // Forgetting the centre makes the next control count as new, even at the same spot.
            state->resultControl.clear();
        } else if (const UiRect* controlRect = control->GetComponent<UiRect>()) {
            if (Canvas* canvas = control->GetComponentInParent<Canvas>()) {
                canvas->RebuildLayout();
            }
            // Corners 0 and 2 are diagonal, so their mean is the centre: (100, 200) and (300, 260)
            // give "200 230".
            const auto corners = controlRect->WorldCorners();
            const std::string centre =
                fmt::format("{} {}", (corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
            if (centre != state->resultControl) {
                state->resultControl = centre;
                report("result-next", centre);
            }
        }
        auto* panel = ui && ui->IsShow<CustomMenuPanel>()
                          ? application.Scenes().FindComponent<CustomMenuPanel>()
                          : nullptr;
        if (!panel) {
            if (state->reportedShown) {
                *state = State{};
                report("menu-closed", "");
            }
            return;
        }
        const Button* play = panel->GetComponentInChildren<Button>();
        const UiRect* rect = play ? play->GetComponent<UiRect>() : nullptr;
        if (!rect || panel->IsAnimating()) {
            return;  // told once the menu has come in and taps reach it
        }
        if (!state->reportedShown) {
            state->reportedShown = true;
            report("menu-shown", LabelsOf(*play));
        }
        if (Canvas* canvas = panel->GetCanvas()) {
            // Rectangles are laid out when drawn or hit; a run without drawing has not yet.
            canvas->RebuildLayout();
        }
        const auto corners = rect->WorldCorners();
        const std::string centre =
            fmt::format("{} {}", (corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
        // Compares the formatted text, which is exactly what the host was last sent.
        if (centre != state->play) {
            state->play = centre;
            report("menu-play", centre);
        }
    });
}

}  // namespace tidora
