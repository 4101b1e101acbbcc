/*
 * Wires the storage layer together: both commands resolve the single IStorage bound here, and
 * LoadDataCommand also resolves the SaveDataCommand factory to store defaults.
 */
#include "data/StorageInstaller.h"

#include "data/IStorage.h"
#include "data/LoadDataCommand.h"
#include "data/SaveDataCommand.h"
#include "data/Storage.h"
#include "platform/container/DependencyContainer.h"

namespace tidora {

void InstallStorage(DependencyContainer& container) {
    container.Bind<IStorage>().To<Storage>().AsSingle();
    container.BindFactory<SaveDataCommand, std::shared_ptr<IPersistence>>();
    container.BindFactory<LoadDataCommand, std::shared_ptr<IPersistence>>();
}

}  // namespace tidora
