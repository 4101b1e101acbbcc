// Writing and reading a stored document the size of a player record with 50 owned items.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/reactive/Observable.h"
#include "platform/types/JsonDocument.h"
#include "platform/types/TypeBuilder.h"

namespace {

using namespace tidora;

// Measures JsonDocument on a model object: turning it into text, filling an object from that text,
// and parsing the text into a bare Json. RegisterTypes describes the Bench types to a
// TypeRegistry, which both Write and Read take along with the object. MakeUser fills the sample,
// and Fixture writes it once so that the read and parse runs share one input text. The three
// benchmarks reach that fixture through Shared before their timed loops, so building it is not
// measured.
constexpr const char* ASSEMBLY = "Orvel.Core.Modules";

class BenchItem {
public:
    virtual ~BenchItem() = default;
    const std::string& Id() const { return m_id; }
    void SetId(std::string id) { m_id = std::move(id); }
    double Value() const { return m_value; }
    // Stores the number twice, in m_value and in ReactiveValue, so both agree after each call.
    // Setting the public ReactiveValue directly would leave Value() on the old number.
    void SetValue(double value) {
        m_value = value;
        ReactiveValue.SetValue(value);
    }
    virtual bool IsEquipable() const { return true; }

    ObservableValue<double> ReactiveValue{0.0};

private:
    std::string m_id;
    double m_value = 0;
};

// Gives the item lists a second dynamic type: the vectors hold pointers to BenchItem, yet the
// first element MakeUser adds is a BenchCurrency.
class BenchCurrency : public BenchItem {
public:
    bool IsEquipable() const override { return false; }
};

struct BenchBonusTime {
    float AddPercentes = 0;
    int64_t EndTime = 0;
};

// Mixes the member shapes the registry has to handle: plain numbers and flags, a nested struct,
// observables, an optional string and vectors of shared pointers to a polymorphic type. A new
// member takes part in the benchmark only once RegisterTypes lists it too.
struct BenchUser {
    BenchBonusTime CurrentTimeBonus;
    ObservableValue<bool> IsBonusTimeActive{false};
    int CurrentLevelNumber = 1;
    ObservableValue<int> CurrentLevelIndex{0};
    ObservableValue<int> CurrentSubLevel{0};
    int AttemptsLevel = -1;
    int AttemptsCount = 0;
    std::optional<std::string> Id;
    float PlayTime = 0;
    bool FirstBonusTimeReceived = false;
    bool SoundEnabled = true;
    bool VibrationEnabled = true;
    std::vector<std::shared_ptr<BenchItem>> Items;
    std::vector<std::shared_ptr<BenchItem>> EquippedItems;
    int FailsCount = 0;
};

void RegisterTypes(TypeRegistry& registry) {
    registry.Register<BenchItem>("Bench.Model.Item.Item", ASSEMBLY)
        .Property("Id", &BenchItem::Id, &BenchItem::SetId)
        .Property("Value", &BenchItem::Value, &BenchItem::SetValue)
        .ReadOnlyField("ReactiveValue", &BenchItem::ReactiveValue)
        .Property("IsEquipable", &BenchItem::IsEquipable);
    // Base links this type to the BenchItem registration above, and no members of its own are
    // listed.
    registry.Register<BenchCurrency>("Bench.Model.Item.Currency.CoinsCurrency", ASSEMBLY).Base<BenchItem>();
    registry.Register<BenchBonusTime>("Bench.Model.User.BonusTime", ASSEMBLY)
        .Field("AddPercentes", &BenchBonusTime::AddPercentes)
        .Field("EndTime", &BenchBonusTime::EndTime);
    registry.Register<BenchUser>("Bench.Model.User.UserModel", ASSEMBLY)
        .Field("CurrentTimeBonus", &BenchUser::CurrentTimeBonus)
        .Field("IsBonusTimeActive", &BenchUser::IsBonusTimeActive)
        .Field("CurrentLevelNumber", &BenchUser::CurrentLevelNumber)
        .Field("CurrentLevelIndex", &BenchUser::CurrentLevelIndex)
        .Field("CurrentSubLevel", &BenchUser::CurrentSubLevel)
        .Field("AttemptsLevel", &BenchUser::AttemptsLevel)
        .Field("AttemptsCount", &BenchUser::AttemptsCount)
        .Field("Id", &BenchUser::Id)
        .Field("PlayTime", &BenchUser::PlayTime)
        .Field("FirstBonusTimeReceived", &BenchUser::FirstBonusTimeReceived)
        .Field("SoundEnabled", &BenchUser::SoundEnabled)
        .Field("VibrationEnabled", &BenchUser::VibrationEnabled)
        .Field("Items", &BenchUser::Items)
        .Field("EquippedItems", &BenchUser::EquippedItems)
        .ReadOnlyField("FailsCount", &BenchUser::FailsCount);
}

// One coins item, 49 others, five of them equipped (stored as copies, as the game does).
BenchUser MakeUser() {
    BenchUser user;
    user.CurrentLevelNumber = 37;
    // The number counts from 1 and the index from 0, as their defaults show, so number 37 goes
    // with index 36.
    user.CurrentLevelIndex.SetValue(36);
    user.AttemptsLevel = 36;
    user.AttemptsCount = 2;
    user.PlayTime = 1234.5f;
    auto coins = std::make_shared<BenchCurrency>();
    coins->SetId("Coins");
    coins->SetValue(15250);
    user.Items.push_back(coins);
    for (int i = 1; i < 50; ++i) {
        auto item = std::make_shared<BenchItem>();
        item->SetId("item.skin." + std::to_string(i));
        // Values cycle through 1, 2, 0, so some items hold the default value of zero.
        item->SetValue(i % 3);
        user.Items.push_back(item);
        // Over 1 to 49 this holds at 10, 20, 30 and 40, which gives four equipped entries. Each is
        // a new object, so changing the one in Items leaves its equipped copy as it was.
        if (i % 10 == 0) {
            user.EquippedItems.push_back(std::make_shared<BenchItem>(*item));
        }
    }
    return user;
}

struct Fixture {
    Fixture() {
        Log::SetConsoleEnabled(false);
        RegisterTypes(registry);
        user = MakeUser();
        // Needs both the filled registry and the user, so it comes last. The length of this text
        // is also the byte count behind the throughput figures.
        text = JsonDocument::Write(user, registry).text;
    }
    TypeRegistry registry;
    BenchUser user;
    std::string text;
};

// The static is built on the first call and kept until the program ends, so repeated runs with
// growing iteration counts reuse the same user and text.
Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void BM_WriteUserDocument(benchmark::State& state) {
    Fixture& fixture = Shared();
    for (auto _ : state) {
        JsonWriteResult written = JsonDocument::Write(fixture.user, fixture.registry);
        // Passing the pointer on keeps the compiler from dropping a write whose result is
        // otherwise unused.
        benchmark::DoNotOptimize(written.text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fixture.text.size()));
    state.counters["bytes"] = static_cast<double>(fixture.text.size());
}
BENCHMARK(BM_WriteUserDocument);

void BM_ReadUserDocument(benchmark::State& state) {
    Fixture& fixture = Shared();
    // Declared outside the loop, so from the second iteration on Read works on a target that the
    // previous read has already filled.
    BenchUser target;
    for (auto _ : state) {
        JsonResult result = JsonDocument::Read(fixture.text, target, fixture.registry);
        if (!result) {
            state.SkipWithError(result.error.c_str());
            // SkipWithError only marks the run as failed; the loop has to be left by hand.
            break;
        }
        benchmark::DoNotOptimize(target.Items.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fixture.text.size()));
}
BENCHMARK(BM_ReadUserDocument);

// The parse alone, to show how much of a read is the walk over registered fields.
void BM_ParseUserDocument(benchmark::State& state) {
    Fixture& fixture = Shared();
    for (auto _ : state) {
        // A new Json for each iteration, so freeing the previous tree is part of the measured
        // time.
        Json document;
        JsonResult result = JsonDocument::Parse(fixture.text, document);
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fixture.text.size()));
}
BENCHMARK(BM_ParseUserDocument);

}  // namespace
