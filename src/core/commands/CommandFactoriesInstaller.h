#pragma once

namespace tidora {

class DependencyContainer;

// Registers the factories of the command family: those of SequenceCommand, ParallelCommand and
// ActionCommand, and MacroCommandsFactory created through CustomMacroCommandsFactory. The core
// installer calls this; so do tests that need the family in a real container.
void InstallCommandFactories(DependencyContainer& container);

}  // namespace tidora
