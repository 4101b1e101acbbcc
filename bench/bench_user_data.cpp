// The player's data: a save of the User document, and the loads of every data model at start, on
// a fresh store (defaults written, then read back) and on one that holds the documents already.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <stdlib.h>

#include "data/StorageInstaller.h"
#include "data/StorageKeys.h"
#include "data/gamedata/GameDataModel.h"
#include "data/gamedata/GameDataTypes.h"
#include "data/items/CoinsCurrency.h"
#include "data/items/CrystalsCurrency.h"
#include "data/items/ItemTypes.h"
#include "data/user/User.h"
#include "data/user/UserTypes.h"
#include "core/modules/StateBehaviourTypes.h"
#include "core/modules/StateBehaviourTypes.h"
#include "gamecore/GameCoreModule.h"
#include "platform/container/DependencyContainer.h"
#include "platform/content/ComponentTypes.h"
#include "platform/log/Log.h"
#include "platform/storage/MemoryPreferences.h"
#include "platform/storage/PreferencesStore.h"
#include "platform/time/FrameLoop.h"
#include "platform/time/UtcClock.h"

namespace {

using namespace tidora;

// A folder under the system's temporary folder, removed afterwards.
struct TempStoreFolder {
    TempStoreFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tidora-bench-XXXXXX").string();
        path = mkdtemp(pattern.data()) != nullptr ? std::filesystem::path(pattern) : std::filesystem::path();
    }
    ~TempStoreFolder() {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
    std::filesystem::path path;
};

// The data models bound as the application binds them: the player first, then the auto-bound ones.
struct PlayerData {
    explicit PlayerData(std::shared_ptr<IPreferences> store) : preferences(std::move(store)) {
        Log::SetConsoleEnabled(false);
        ComponentTypes components;
        StateBehaviourTypes behaviours;
        RegisterItemTypes(*registry);
        RegisterUserTypes(*registry);
        RegisterGameDataTypes(*registry, models);
        RegisterGameCoreTypes(*registry, components, models, behaviours);
        container.Bind<TypeRegistry>().FromInstance(registry);
        container.Bind<IPreferences>().FromInstance(preferences);
        container.Bind<FrameLoop>().FromInstance(loop);
        container.Bind<IUtcClock>().FromInstance(std::make_shared<ManualUtcClock>());
        InstallStorage(container);
        user = DataModel::BindData<User>(container);
        models.BindAll(container);
        container.Build();
    }

    // What start-up does before any module: one load per registered model, in order.
    bool LoadAll() {
        bool all = true;
        for (const std::shared_ptr<DataModel>& model : container.ResolveAll<DataModel>()) {
            std::shared_ptr<LoadDataCommand> command = model->GetLoader();
            bool result = false;
            Disposable subscription = command->SubscribeCompleted([&](ICommand&, bool ok) { result = ok; });
            command->Execute();
            all = all && result;
        }
        return all;
    }

    // A player some way into the game: coins, a few other items, some of them equipped.
    void Progress(int extraItems) {
        UserModel& data = *user->Data();
        data.CurrentLevelNumber = 37;
        data.CurrentLevelIndex.SetValue(36);
        data.AttemptsLevel = 36;
        data.AttemptsCount = 2;
        user->SetCoinsCount(125'430);
        for (int i = 0; i < extraItems; ++i) {
            auto item = std::make_shared<CrystalsCurrency>();
            item->SetId("item-" + std::to_string(i));
            item->SetValue(i);
            item->SetIsEquipable(i % 5 == 0);
            user->AddItem(item, true, false);
        }
    }

    std::shared_ptr<TypeRegistry> registry = std::make_shared<TypeRegistry>();
    std::shared_ptr<IPreferences> preferences;
    std::shared_ptr<FrameLoop> loop = std::make_shared<FrameLoop>();
    AutoBindDataModels models;
    DependencyContainer container;
    std::shared_ptr<User> user;
};

// Arg 0: owned items besides the coins; arg 1: 0 = the in-memory store, 1 = the SQLite store.
void BM_SaveUserDocument(benchmark::State& state) {
    TempStoreFolder folder;
    std::shared_ptr<IPreferences> store;
    if (state.range(1) == 0) {
        store = std::make_shared<MemoryPreferences>();
    } else {
        store = std::make_shared<PreferencesStore>(folder.path);
    }
    PlayerData data(store);
    data.LoadAll();
    data.Progress(static_cast<int>(state.range(0)));
    size_t bytes = 0;
    for (auto _ : state) {
        data.user->Save();
        bytes = data.preferences->GetString(StorageKeys::USER).size();
    }
    state.counters["document_bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}
BENCHMARK(BM_SaveUserDocument)
    ->ArgNames({"items", "sqlite"})
    ->Args({0, 0})
    ->Args({50, 0})
    ->Args({0, 1})
    ->Args({50, 1})
    ->Unit(benchmark::kMicrosecond);

// Every data model loaded as start-up loads them. Arg 0: 1 = a fresh install (nothing stored);
// arg 1: 0 = the in-memory store, 1 = the SQLite store.
void BM_LoadAllDataModelsAtStart(benchmark::State& state) {
    const bool fresh = state.range(0) != 0;
    TempStoreFolder folder;
    std::shared_ptr<IPreferences> store;
    if (state.range(1) == 0) {
        store = std::make_shared<MemoryPreferences>();
    } else {
        store = std::make_shared<PreferencesStore>(folder.path);
    }
    PlayerData data(store);
    data.LoadAll();
    data.Progress(10);
    data.user->Save();
    for (auto _ : state) {
        if (fresh) {
            state.PauseTiming();
            data.preferences->DeleteAll();
            state.ResumeTiming();
        }
        if (!data.LoadAll()) {
            state.SkipWithError("a data model did not load");
            break;
        }
    }
    state.counters["models"] = static_cast<double>(data.container.ResolveAll<DataModel>().size());
}
BENCHMARK(BM_LoadAllDataModelsAtStart)
    ->ArgNames({"fresh", "sqlite"})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({0, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
