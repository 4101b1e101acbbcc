#pragma once

#include <memory>

#include "core/commands/AbstractCommand.h"
#include "data/IPersistence.h"
#include "data/IStorage.h"
#include "platform/container/Factory.h"
#include "platform/types/TypeRegistry.h"

namespace tidora {

class DependencyContainer;

// Writes one data model under its storage key (IPersistenceExtensions::GetDefaultSaveKey) and
// completes inside Execute: true when the document was handed to the store, false when it could
// not be written (the stored text is then left as it was).
class SaveDataCommand : public AbstractCommand {
public:
    // Create(model) gives a fresh command for that model.
    using Factory = ::tidora::Factory<SaveDataCommand, std::shared_ptr<IPersistence>>;

    // Takes the IStorage and the TypeRegistry bound in the container.
    SaveDataCommand(DependencyContainer& container, std::shared_ptr<IPersistence> data);
    SaveDataCommand(std::shared_ptr<IStorage> storage, std::shared_ptr<const TypeRegistry> registry,
                    std::shared_ptr<IPersistence> data);

    void Execute() override;

private:
    std::shared_ptr<IStorage> m_storage;
    std::shared_ptr<const TypeRegistry> m_registry;
    std::shared_ptr<IPersistence> m_data;
};

}  // namespace tidora
