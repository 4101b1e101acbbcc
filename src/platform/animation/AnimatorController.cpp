/*
 * Looks up states and parameters by exact name, front to back. The returned pointer leads into the
 * vector, so it dangles once that vector grows or is moved from.
 */
#include "platform/animation/AnimatorController.h"

namespace tidora {

const AnimatorState* AnimatorLayer::FindState(const std::string& name) const {
    for (const auto& state : states) {
        if (state.name == name) {
            return &state;
        }
    }
    return nullptr;
}

const AnimatorParameter* AnimatorController::FindParameter(const std::string& name) const {
    for (const auto& parameter : parameters) {
        if (parameter.name == name) {
            return &parameter;
        }
    }
    return nullptr;
}

}  // namespace tidora
