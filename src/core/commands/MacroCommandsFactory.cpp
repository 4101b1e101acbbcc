/*
 * Offers macro command creation through the general Factory interface, handing the requested type
 * to CustomMacroCommandsFactory. Create returns null when that factory is absent or cannot serve
 * the type.
 */
#include "core/commands/MacroCommandsFactory.h"

namespace tidora {

MacroCommandsFactory::MacroCommandsFactory(DependencyContainer& container)
    : Factory<MacroCommand, MacroCommandType>(container),
      m_customFactory(container.Resolve<CustomMacroCommandsFactory>()) {}

std::shared_ptr<MacroCommand> MacroCommandsFactory::Create(MacroCommandType commandType) {
    if (!m_customFactory) {
        Log::Error("MacroCommandsFactory has no CustomMacroCommandsFactory to create with.");
        return nullptr;
    }
    return m_customFactory->Create(commandType);
}

}  // namespace tidora
