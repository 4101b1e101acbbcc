/*
 * Runs a model's save and load through commands made by two container-resolved factories. Inject
 * has to come first: until a factory is set, the calls that need it log an error and return null.
 */
#include "data/DataModel.h"

#include "platform/log/Log.h"

namespace tidora {

void DataModel::Inject(DependencyContainer& container) {
    m_saveDataCommandFactory = container.Resolve<SaveDataCommand::Factory>();
    m_loadDataCommandFactory = container.Resolve<LoadDataCommand::Factory>();
}

std::shared_ptr<SaveDataCommand> DataModel::Save() {
    if (!m_saveDataCommandFactory) {
        Log::Error("DataModel cannot save: it was not injected with a SaveDataCommand factory");
        return nullptr;
    }
    // shared_from_this needs a model that a shared_ptr already owns, as BindData arranges;
    // otherwise it throws std::bad_weak_ptr.
    std::shared_ptr<SaveDataCommand> command = m_saveDataCommandFactory->Create(shared_from_this());
    if (command) {
        command->Execute();
    }
    return command;
}

std::shared_ptr<LoadDataCommand> DataModel::Load() {
    std::shared_ptr<LoadDataCommand> command = GetLoader();
    if (command) {
        command->Execute();
    }
    return command;
}

std::shared_ptr<LoadDataCommand> DataModel::GetLoader() {
    if (!m_loadDataCommandFactory) {
        Log::Error("DataModel cannot load: it was not injected with a LoadDataCommand factory");
        return nullptr;
    }
    return m_loadDataCommandFactory->Create(shared_from_this());
}

}  // namespace tidora
