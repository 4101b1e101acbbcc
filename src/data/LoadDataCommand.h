#pragma once

#include <memory>
#include <string>

#include "core/commands/AbstractCommand.h"
#include "data/IPersistence.h"
#include "data/IStorage.h"
#include "data/SaveDataCommand.h"
#include "platform/container/Factory.h"
#include "platform/types/TypeRegistry.h"

namespace tidora {

class DependencyContainer;

// Loads one data model from its storage key. When the store holds no document there (or an empty
// string), the model's current state is saved first and then read back, so that the record in
// memory always comes through the reader; `JustCreate` tells which way it went. Completes with the
// load's result, inside Execute. A failed load never writes: the stored text stays as it was.
class LoadDataCommand : public AbstractCommand {
public:
    // Create(model) gives a fresh command for that model.
    using Factory = ::tidora::Factory<LoadDataCommand, std::shared_ptr<IPersistence>>;

    // Takes the IStorage, the SaveDataCommand factory and the TypeRegistry bound in the container.
    LoadDataCommand(DependencyContainer& container, std::shared_ptr<IPersistence> data);
    LoadDataCommand(std::shared_ptr<IStorage> storage, std::shared_ptr<IPersistence> data,
                    std::shared_ptr<SaveDataCommand::Factory> saveDataFactory,
                    std::shared_ptr<const TypeRegistry> registry);

    void Execute() override;

private:
    void OnDefaultsSaved(bool result);
    void LoadDocument(bool justCreated);

    std::shared_ptr<IStorage> m_storage;
    std::shared_ptr<IPersistence> m_data;
    std::shared_ptr<SaveDataCommand::Factory> m_saveDataFactory;
    std::shared_ptr<const TypeRegistry> m_registry;
    std::string m_key;
    std::shared_ptr<SaveDataCommand> m_saveCommand;
    Disposable m_saveSubscription;
};

}  // namespace tidora
