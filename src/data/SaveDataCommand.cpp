/*
 * Saves one model in a single synchronous step: Execute checks its dependencies, derives the key
 * from the model's run-time class and passes the model to the storage. Failures also go through
 * OnCompleted, which is how LoadDataCommand learns that the defaults were not stored.
 */
#include "data/SaveDataCommand.h"

#include <string>
#include <utility>

#include "data/IPersistenceExtensions.h"
#include "platform/container/DependencyContainer.h"
#include "platform/log/Log.h"

namespace tidora {

SaveDataCommand::SaveDataCommand(DependencyContainer& container, std::shared_ptr<IPersistence> data)
    : SaveDataCommand(container.Resolve<IStorage>(), container.Resolve<TypeRegistry>(), std::move(data)) {}

SaveDataCommand::SaveDataCommand(std::shared_ptr<IStorage> storage,
                                 std::shared_ptr<const TypeRegistry> registry,
                                 std::shared_ptr<IPersistence> data)
    : m_storage(std::move(storage)), m_registry(std::move(registry)), m_data(std::move(data)) {}

void SaveDataCommand::Execute() {
    if (!m_storage || !m_registry || !m_data) {
        Log::Error("SaveDataCommand has no storage, type registry or data model; nothing is saved");
        OnCompleted(false);
        return;
    }
    const std::string key = IPersistenceExtensions::GetDefaultSaveKey(*m_data, *m_registry);
    // The && keeps an empty key, already logged by GetDefaultSaveKey, from reaching Save.
    OnCompleted(!key.empty() && m_storage->Save(*m_data, key));
}

}  // namespace tidora
