/*
 * Fills a model from its stored document, creating that document first when there is none. Execute
 * derives the key, then either goes straight to LoadDocument or runs a SaveDataCommand whose
 * completion leads there through OnDefaultsSaved. Whichever way it goes, the command reports its
 * result through OnCompleted, with false as soon as a step fails.
 */
#include "data/LoadDataCommand.h"

#include <utility>

#include "data/IPersistenceExtensions.h"
#include "platform/container/DependencyContainer.h"
#include "platform/log/Log.h"

namespace tidora {

LoadDataCommand::LoadDataCommand(DependencyContainer& container, std::shared_ptr<IPersistence> data)
    : LoadDataCommand(container.Resolve<IStorage>(), std::move(data),
                      container.Resolve<SaveDataCommand::Factory>(), container.Resolve<TypeRegistry>()) {}

LoadDataCommand::LoadDataCommand(std::shared_ptr<IStorage> storage, std::shared_ptr<IPersistence> data,
                                 std::shared_ptr<SaveDataCommand::Factory> saveDataFactory,
                                 std::shared_ptr<const TypeRegistry> registry)
    : m_storage(std::move(storage)),
      m_data(std::move(data)),
      m_saveDataFactory(std::move(saveDataFactory)),
      m_registry(std::move(registry)) {}

void LoadDataCommand::Execute() {
    if (!m_storage || !m_registry || !m_data) {
        Log::Error("LoadDataCommand has no storage, type registry or data model; nothing is loaded");
        OnCompleted(false);
        return;
    }
    m_key = IPersistenceExtensions::GetDefaultSaveKey(*m_data, *m_registry);
    if (m_key.empty()) {
        OnCompleted(false);
        return;
    }
    if (m_storage->HasProperty(m_key).Value()) {
        LoadDocument(false);
        return;
    }
    // Nothing stored yet: write the defaults, then read them back.
    m_saveCommand = m_saveDataFactory ? m_saveDataFactory->Create(m_data) : nullptr;
    if (!m_saveCommand) {
        Log::ErrorFormat("LoadDataCommand cannot create a SaveDataCommand for key '{0}'", m_key);
        OnCompleted(false);
        return;
    }
    // Subscribed before Execute because the save completes inside that call: OnDefaultsSaved then
    // runs at once, and the subscription it disposes is already held in the member.
    m_saveSubscription =
        m_saveCommand->SubscribeCompleted([this](ICommand&, bool result) { OnDefaultsSaved(result); });
    m_saveCommand->Execute();
}

void LoadDataCommand::OnDefaultsSaved(bool result) {
    m_saveSubscription.Dispose();
    if (!result) {
        OnCompleted(false);
        return;
    }
    LoadDocument(true);
}

void LoadDataCommand::LoadDocument(bool justCreated) {
    const bool loaded = m_storage->Load(*m_data, m_key).Value();
    // Set after Load has returned, whether or not it succeeded, so a model reacting inside
    // SetPersistence still sees the previous flag.
    m_data->SetJustCreate(justCreated);
    OnCompleted(loaded);
}

}  // namespace tidora
