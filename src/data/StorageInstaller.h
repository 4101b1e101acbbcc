#pragma once

namespace tidora {

class DependencyContainer;

// Binds IStorage to Storage (single) and the factories of SaveDataCommand and LoadDataCommand.
// Storage takes the IPreferences and the TypeRegistry that the application binds in the same
// container; they are resolved when IStorage is first resolved, so they may be bound later in the
// same build.
void InstallStorage(DependencyContainer& container);

}  // namespace tidora
