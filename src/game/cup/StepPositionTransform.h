#pragma once

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

namespace tidora {

class ComponentTypes;
class TypeRegistry;

// An authoring aid that keeps a node on a lattice: each local coordinate c is brought to
// step × round((c − offset) / step) + offset. A cube of an item carries one whose step is the
// cube's size, so that the cubes of a shape sit on whole cells.
class StepPositionTransform : public Component {
public:
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    Vector3 Step() const { return m_step; }
    void SetStep(Vector3 step) { m_step = step; }
    Vector3 Offset() const { return m_offset; }
    void SetOffset(Vector3 offset) { m_offset = offset; }

    // `localPosition` on the lattice; an axis whose step is 0 is kept as it is.
    static Vector3 Snapped(Vector3 localPosition, Vector3 step, Vector3 offset);
    // Puts the node on its lattice (content tools run it; play does not move authored nodes).
    void Snap();

private:
    Vector3 m_step{0.5f, 0.5f, 0.5f};
    Vector3 m_offset{0.25f, 0.25f, 0.25f};
};

}  // namespace tidora
