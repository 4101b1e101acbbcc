/*
 * Selects which composite CustomMacroCommandsFactory creates: sequence or parallel.
 */
#pragma once

namespace tidora {

enum class MacroCommandType {
    Sequence = 0,
    Parallel = 1,
};

}  // namespace tidora
