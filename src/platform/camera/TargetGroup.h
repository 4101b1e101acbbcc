#pragma once

#include <vector>

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace tidora {

class ComponentTypes;
class TypeRegistry;

struct Bounds {
    Vector3 min;
    Vector3 max;
    Vector3 Centre() const { return (min + max) * 0.5f; }
    Vector3 Size() const { return max - min; }
};

struct BoundingSphere {
    Vector3 centre;
    float radius = 0;
};

// Several objects framed as one by a virtual camera that follows or looks at this object. Each
// member has a weight (how strongly it pulls the centre; 0 leaves it out) and a radius (how
// much room it needs around its position). Members whose object is destroyed or inactive are
// skipped.
class TargetGroup : public Component {
public:
    // Makes the type and its fields known to content files.
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    struct Member {
        ObjectRef<SceneObject> object;
        float weight = 1;
        float radius = 0;
    };

    // Adds `object`, or updates its weight and radius when it is a member already. Negative
    // weights and radii count as 0.
    void AddMember(SceneObject& object, float weight = 1, float radius = 0);
    bool RemoveMember(const SceneObject& object);
    void Clear() { m_members.clear(); }
    const std::vector<Member>& Members() const { return m_members; }

    // Whether any member counts (alive, active, weight above 0).
    bool HasCountingMembers() const;
    // The weighted mean of the counting members' positions; this object's position when none.
    Vector3 Centre() const;
    // The box around every counting member's sphere; a point at this object when none.
    Bounds BoundingBox() const;
    // A sphere around the box's centre holding every counting member's sphere.
    BoundingSphere Sphere() const;

private:
    template <typename Visit>
    void ForEachCounting(Visit visit) const;

    std::vector<Member> m_members;
};

}  // namespace tidora
