/*
 * Moves a node to the nearest point of a lattice given by a step and an offset per axis. Snap
 * reads the local position, passes it through the pure function Snapped and writes it back, so a
 * second Snap leaves the node where it is.
 */
#include "game/cup/StepPositionTransform.h"

#include <cmath>

#include "platform/content/ComponentTypes.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {

namespace {

float SnapAxis(float value, float step, float offset) {
    if (step == 0) {
        return value;
    }
    // With step 0.5 and offset 0.25, the value 0.6 gives 0.35 / 0.5 = 0.7, which rounds to 1 and
    // lands on 0.75.
    return step * std::round((value - offset) / step) + offset;
}

}  // namespace

void StepPositionTransform::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<StepPositionTransform>("Tidora.Game.Cup.StepPositionTransform", "Tidora.Game")
        .Field("m_step", &StepPositionTransform::m_step)
        .Field("m_offset", &StepPositionTransform::m_offset);
    components.Add<StepPositionTransform>(registry);
}

Vector3 StepPositionTransform::Snapped(Vector3 localPosition, Vector3 step, Vector3 offset) {
    return {SnapAxis(localPosition.x, step.x, offset.x), SnapAxis(localPosition.y, step.y, offset.y),
            SnapAxis(localPosition.z, step.z, offset.z)};
}

void StepPositionTransform::Snap() {
    Transform& transform = GetTransform();
    transform.SetLocalPosition(Snapped(transform.LocalPosition(), m_step, m_offset));
}

}  // namespace tidora
