// Cost of one drag step on a grid half filled with a rough pile: the plane hit, the over-height
// scan and the landing search of an L of three cubes moved one cell sideways.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "game/grid/DiscreteGrid.h"
#include "game/grid/DiscreteTransform.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace tidora {
namespace {

struct DragField {
    Engine engine;
    DiscreteGrid* grid = nullptr;
    DiscreteTransform* item = nullptr;

    explicit DragField(Vector3Int size) {
        Log::SetConsoleEnabled(false);
        engine.GetScreen().SetSize(1080, 1920);
        SceneObject& cup = engine.Scenes().CreateObject("Cup");
        grid = &cup.AddComponent<DiscreteGrid>();
        grid->SetGridSize(size);
        grid->Init(GridTuning{});
        // Columns of uneven height up to a quarter of the grid, so the search climbs and rescans.
        for (int z = 0; z < size.z; ++z) {
            for (int x = 0; x < size.x; ++x) {
                const int height = (x * 3 + z * 5) % (size.y / 4 + 1);
                for (int y = 0; y < height; ++y) {
                    DiscreteTransform& block =
                        engine.Scenes().CreateObject("Block").AddComponent<DiscreteTransform>();
                    block.Init(*grid, Vector3::One(), grid->DragPlane());
                    block.MoveToMinPoint({{x, y, z}}, {}, false);
                }
            }
        }
        item = &engine.Scenes().CreateObject("L").AddComponent<DiscreteTransform>();
        item->SetObjectCellsSize({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
        item->GetTransform().SetPosition({1, 0, -1});
        if (!grid->IsCanStayOnGrid(*item)) {
            std::abort();
        }
        grid->AddDiscreteTransform(*item, Ray({1, 10, -1}, Vector3::Down()));
    }
    ~DragField() { Log::SetConsoleEnabled(true); }

    // The finger one cell to the right of the item or, once it is at the far side, to the left.
    Ray Step(int direction) const {
        const Vector3 point = item->GetTransform().Position() + item->TouchOffset() +
                              Vector3{static_cast<float>(direction), 0, 0};
        return Ray({point.x, 10, point.z}, Vector3::Down());
    }
};

void DragStep(benchmark::State& state) {
    const Vector3Int size{static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                          static_cast<int>(state.range(2))};
    DragField field(size);
    int direction = 1;
    int64_t moves = 0;
    for (auto _ : state) {
        const int x = field.item->CurrentCellsPositionIndexes().front().x;
        if (x + 2 >= size.x) {
            direction = -1;
        } else if (x == 0) {
            direction = 1;
        }
        field.grid->OnUpdate({540, 1000}, {20, 0}, field.Step(direction));
        moves += field.item->CurrentCellsPositionIndexes().front().x != x ? 1 : 0;
    }
    state.SetItemsProcessed(state.iterations());
    // The share of steps that moved the item (the rest were refused by the pile).
    state.counters["moved"] = static_cast<double>(moves) / static_cast<double>(state.iterations());
}
BENCHMARK(DragStep)->Args({4, 8, 4})->Args({8, 8, 8});

}  // namespace
}  // namespace tidora
