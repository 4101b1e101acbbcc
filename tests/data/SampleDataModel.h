#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/IPersistence.h"
#include "platform/reactive/Disposable.h"
#include "platform/reactive/Observable.h"
#include "platform/storage/MemoryPreferences.h"
#include "platform/types/TypeBuilder.h"

// A small data model shaped like the player's: a record with items held through their base (one a
// currency), an observable level index and a member that is usually null. The model mirrors the
// record's level index into its own observable and subscribes again whenever a load hands it a
// new record, as the player's model does with its coins.
namespace tidora::test_data {

inline constexpr const char* ASSEMBLY = "Orvel.Core.Modules";
inline constexpr const char* SAMPLE_MODEL_KEY = "Tests.Data.SampleModel";

class Item {
public:
    virtual ~Item() = default;
    std::string Id;
    double Value = 0;
};

class CoinsCurrency : public Item {
public:
    CoinsCurrency() { Id = "Coins"; }
};

struct SampleRecord {
    ObservableValue<int> CurrentLevelIndex{0};
    int CurrentLevelNumber = 1;
    std::optional<std::string> Id;
    bool SoundEnabled = true;
    std::vector<std::shared_ptr<Item>> Items;
};

// A model with an empty record, for keys of distinct models.
struct EmptyRecord {};

// A record class nobody registered.
struct UnregisteredRecord {
    int Value = 0;
};

template <typename Record>
class ModelOf : public IPersistence {
public:
    bool JustCreate() const override { return m_justCreate; }
    void SetJustCreate(bool justCreate) override { m_justCreate = justCreate; }
    PersistenceRecord Persistence() const override { return PersistenceRecord::Of(Data); }
    bool SetPersistence(std::shared_ptr<void> record, const TypeInfo& type) override {
        std::shared_ptr<Record> taken = RecordCast<Record>(record, type);
        if (!taken) {
            return false;
        }
        Data = std::move(taken);
        ++Assignments;
        OnAssigned();
        return true;
    }

    std::shared_ptr<Record> Data = std::make_shared<Record>();
    int Assignments = 0;

protected:
    virtual void OnAssigned() {}

private:
    bool m_justCreate = false;
};

class SampleModel : public ModelOf<SampleRecord> {
public:
    SampleModel() { OnAssigned(); }

    ObservableValue<int> LevelMirror{0};

protected:
    void OnAssigned() override {
        m_mirror.Dispose();
        m_mirror = Data->CurrentLevelIndex.Subscribe([this](int value) { LevelMirror.SetValue(value); });
    }

private:
    Disposable m_mirror;
};

class EmptyModel : public ModelOf<EmptyRecord> {};
// Registered under its own name, but its record class is not.
class UnregisteredRecordModel : public ModelOf<UnregisteredRecord> {};
// Not registered at all.
class UnregisteredModel : public ModelOf<SampleRecord> {};
// Takes no record a load hands it.
class RefusingModel : public ModelOf<SampleRecord> {
public:
    bool SetPersistence(std::shared_ptr<void>, const TypeInfo&) override { return false; }
};

inline void Register(TypeRegistry& registry) {
    registry.Register<Item>("Tests.Data.Item", ASSEMBLY).Field("Id", &Item::Id).Field("Value", &Item::Value);
    registry.Register<CoinsCurrency>("Tests.Data.Currency.CoinsCurrency", ASSEMBLY).Base<Item>();
    registry.Register<SampleRecord>("Tests.Data.SampleRecord", ASSEMBLY)
        .Field("CurrentLevelIndex", &SampleRecord::CurrentLevelIndex)
        .Field("CurrentLevelNumber", &SampleRecord::CurrentLevelNumber)
        .Field("Id", &SampleRecord::Id)
        .Field("SoundEnabled", &SampleRecord::SoundEnabled)
        .Field("Items", &SampleRecord::Items);
    registry.Register<EmptyRecord>("Tests.Data.EmptyRecord", ASSEMBLY);
    registry.Register<SampleModel>(SAMPLE_MODEL_KEY, ASSEMBLY);
    registry.Register<EmptyModel>("Tests.Data.Other.EmptyModel", ASSEMBLY);
    registry.Register<UnregisteredRecordModel>("Tests.Data.UnregisteredRecordModel", ASSEMBLY);
    registry.Register<RefusingModel>("Tests.Data.RefusingModel", ASSEMBLY);
}

// Preferences that count writes and flushes, so that tests can tell a load never wrote.
class CountingPreferences : public MemoryPreferences {
public:
    void SetString(std::string_view key, std::string_view value) override {
        ++Writes;
        MemoryPreferences::SetString(key, value);
    }
    void Flush() override { ++Flushes; }

    int Writes = 0;
    int Flushes = 0;
};

}  // namespace tidora::test_data
