#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "data/IPersistence.h"
#include "data/LoadDataCommand.h"
#include "data/SaveDataCommand.h"
#include "platform/container/DependencyContainer.h"

namespace tidora {

// A persisted model: ties a record to the storage. Its storage key is the model's registered full
// class name. One instance per run, registered with BindData.
class DataModel : public IPersistence, public std::enable_shared_from_this<DataModel> {
public:
    ~DataModel() override = default;

    // Takes the factories of the save and load commands.
    virtual void Inject(DependencyContainer& container);

    bool JustCreate() const override { return m_justCreate; }
    void SetJustCreate(bool justCreate) override { m_justCreate = justCreate; }

    // Writes the model at once; returns the finished command (null without a factory, logged).
    std::shared_ptr<SaveDataCommand> Save();
    // Reads the model at once; returns the finished command (null without a factory, logged).
    std::shared_ptr<LoadDataCommand> Load();
    // A load command for this model, not yet executed.
    std::shared_ptr<LoadDataCommand> GetLoader();

    // Creates one T, registers it as the single T and as a DataModel, and queues it for injection.
    template <typename T>
    static std::shared_ptr<T> BindData(DependencyContainer& container) {
        static_assert(std::is_base_of_v<DataModel, T>, "only data models are bound");
        auto model = std::make_shared<T>();
        container.Bind<T>().FromInstance(model);
        container.Bind<DataModel>().FromInstance(model);
        container.QueueForInject(std::static_pointer_cast<DataModel>(model));
        return model;
    }

private:
    std::shared_ptr<SaveDataCommand::Factory> m_saveDataCommandFactory;
    std::shared_ptr<LoadDataCommand::Factory> m_loadDataCommandFactory;
    bool m_justCreate = false;
};

// A data model over a record type T, created with T's default constructor. A load hands it a new
// record; a record of another class is refused and the current one kept.
template <typename T>
class DataModelOf : public DataModel {
public:
    const std::shared_ptr<T>& Data() const { return m_data; }

    PersistenceRecord Persistence() const override { return PersistenceRecord::Of(m_data); }
    bool SetPersistence(std::shared_ptr<void> record, const TypeInfo& type) override {
        std::shared_ptr<T> taken = RecordCast<T>(record, type);
        if (!taken) {
            return false;
        }
        m_data = std::move(taken);
        OnDataAssigned();
        return true;
    }

protected:
    // After every assignment of a new record (each load).
    virtual void OnDataAssigned() {}

private:
    std::shared_ptr<T> m_data = std::make_shared<T>();
};

}  // namespace tidora
