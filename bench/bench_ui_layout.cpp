// The per-frame cost of the UI on a busy screen: 300 elements (panels with layout groups,
// shapes, images, texts and buttons) laid out, hit-tested and turned into a draw list.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiLinearLayout.h"
#include "platform/ui/UiPalette.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiShape.h"

namespace {

using namespace tidora;

constexpr int PANELS = 10;
constexpr int ROWS_PER_PANEL = 10;  // each row: a rect with a shape, a text and a button = 3 elements

// Has to stay where it was built: `loop` and `scenes` refer into its own `engine`, and the canvas
// is handed the address of `screen`. `engine` is declared first because members are initialised in
// declaration order and the two references are taken from it.
struct BusyScreen {
    Engine engine;
    FrameLoop& loop = engine.Loop();
    SceneManager& scenes = engine.Scenes();
    UiScreen screen{{1080, 2340}, {0, 102, 1080, 2106}};
    Canvas* canvas = nullptr;
    int elements = 0;

    BusyScreen() {
        Log::SetConsoleEnabled(false);
        canvas = &scenes.CreateObject("Canvas").AddComponent<Canvas>();
        canvas->SetScreen(&screen);
        for (int p = 0; p < PANELS; ++p) {
            SceneObject& panel = canvas->Object().CreateChild("Panel" + std::to_string(p));
            UiRect& rect = panel.AddComponent<UiRect>();
            // Two columns of five: even panels go to x = -250, odd ones to 250, and the whole
            // division p / 2 gives both panels of a pair the same y. Panels 0 and 1 sit at -100, 8
            // and 9 at -900. With a step of 200 and a height of 1000, neighbours in a column
            // overlap.
            rect.Pin({0.5f, 1}, {480, 1000}, {p % 2 == 0 ? -250.0f : 250.0f, -100.0f - 200.0f * (p / 2)});
            ui_palette::StylePanel(panel.AddComponent<UiShape>());
            auto& layout = panel.AddComponent<UiLinearLayout>(UiLinearLayout::Direction::Vertical);
            // Ten rows of 80, nine gaps of 12 and 48 of padding make 956, which fits the panel's
            // height of 1000. More rows or wider spacing would soon pass it.
            layout.SetPadding({24, 24, 24, 24});
            layout.SetSpacing(12);
            layout.SetFillAcross(true);
            for (int r = 0; r < ROWS_PER_PANEL; ++r) {
                SceneObject& row = panel.CreateChild("Row");
                row.AddComponent<UiRect>().SetSizeDelta({400, 80});
                ui_palette::StylePill(row.AddComponent<UiShape>(), ui_palette::SECONDARY);
                SceneObject& label = row.CreateChild("Label");
                label.AddComponent<UiRect>().Stretch({24, 120, 0, 0});
                label.AddComponent<Text>().SetText("<color=#FFFFFF>Item " + std::to_string(r) + "</color>");
                SceneObject& button = row.CreateChild("Buy");
                button.AddComponent<UiRect>().Pin({1, 0.5f}, {100, 64});
                button.AddComponent<Image>().SetSprite("coin");
                button.AddComponent<Button>();
                // Row, label and button; the canvas and the panels are left out, so the total is
                // 10 * 10 * 3 = 300.
                elements += 3;
            }
        }
    }
};

// The screen is built once outside the timed loop and not altered between iterations, so only the
// rebuild is measured.
void BM_UiLayout(benchmark::State& state) {
    BusyScreen ui;
    for (auto _ : state) {
        ui.canvas->RebuildLayout();
        benchmark::DoNotOptimize(ui.canvas->Nodes().data());
    }
    state.counters["elements"] = ui.elements;
}
BENCHMARK(BM_UiLayout);

// One frame with a touch: every canvas is laid out, then the touch is routed.
void BM_UiLayoutAndHitTest(benchmark::State& state) {
    BusyScreen ui;
    UiEventSystem events(ui.scenes);
    int hits = 0;
    for (auto _ : state) {
        hits += events.HitTest({290, 1700}) ? 1 : 0;
    }
    state.counters["elements"] = ui.elements;
    // Reduced to 0 or 1 because the raw sum grows with the number of iterations, which the library
    // picks. A 0 tells that the touch met nothing.
    state.counters["hit"] = hits > 0 ? 1 : 0;
}
BENCHMARK(BM_UiLayoutAndHitTest);

void BM_UiDrawList(benchmark::State& state) {
    BusyScreen ui;
    // One list serves all iterations, so the builder gets the previous frame's list each time, and
    // the counter shows what the last build left in it.
    UiDrawList list;
    for (auto _ : state) {
        BuildUiDrawList(ui.scenes, list);
        benchmark::DoNotOptimize(list.commands.data());
    }
    state.counters["commands"] = static_cast<double>(list.Size());
}
BENCHMARK(BM_UiDrawList);

}  // namespace
