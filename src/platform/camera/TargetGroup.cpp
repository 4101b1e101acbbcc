/*
 * Reduces a changing set of scene objects to a centre, a box and a sphere that a virtual camera
 * can frame. All three results, and the test for whether there is anything to frame, go through
 * one filter, so they agree on which members count. Nothing is cached: positions and active states
 * are read on each call. Content files fill the list through the same AddMember that code uses.
 */
#include "platform/camera/TargetGroup.h"

#include <algorithm>

#include "platform/content/ComponentTypes.h"
#include "platform/scene/SceneObject.h"
#include "platform/types/JsonCodec.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {

// Calls `visit` with the world position and the entry of each counting member, in list order. A
// skipped member stays in the list and counts again once its object is active.
template <typename Visit>
void TargetGroup::ForEachCounting(Visit visit) const {
    for (const Member& member : m_members) {
        const SceneObject* object = member.object.Get();
        if (object && !object->IsDestroyed() && object->IsActiveInHierarchy() && member.weight > 0) {
            visit(object->GetTransform().Position(), member);
        }
    }
}

void TargetGroup::AddMember(SceneObject& object, float weight, float radius) {
    // Clamped before the search, so an update of an existing member obeys the same limits as a new
    // one.
    weight = std::max(weight, 0.0f);
    radius = std::max(radius, 0.0f);
    for (Member& member : m_members) {
        if (member.object.Get() == &object) {
            member.weight = weight;
            member.radius = radius;
            return;
        }
    }
    m_members.push_back({ObjectRef<SceneObject>(object), weight, radius});
}

bool TargetGroup::RemoveMember(const SceneObject& object) {
    return std::erase_if(m_members, [&](const Member& m) { return m.object.Get() == &object; }) > 0;
}

bool TargetGroup::HasCountingMembers() const {
    bool any = false;
    ForEachCounting([&](Vector3, const Member&) { any = true; });
    return any;
}

Vector3 TargetGroup::Centre() const {
    Vector3 sum;
    float weights = 0;
    ForEachCounting([&](Vector3 position, const Member& member) {
        sum += position * member.weight;
        weights += member.weight;
    });
    // Weights 1 and 3 at x = 0 and x = 4 give 12 / 4 = 3. The test also keeps an empty group from
    // dividing by zero.
    return weights > 0 ? sum / weights : GetTransform().Position();
}

Bounds TargetGroup::BoundingBox() const {
    bool first = true;
    Bounds box{GetTransform().Position(), GetTransform().Position()};
    ForEachCounting([&](Vector3 p, const Member& member) {
        const Vector3 r{member.radius, member.radius, member.radius};
        const Vector3 lo = p - r, hi = p + r;
        // The first member replaces the fallback box; merging with it would stretch the result to
        // this object's own position.
        if (first) {
            box = {lo, hi};
            first = false;
            return;
        }
        box.min = {std::min(box.min.x, lo.x), std::min(box.min.y, lo.y), std::min(box.min.z, lo.z)};
        box.max = {std::max(box.max.x, hi.x), std::max(box.max.y, hi.y), std::max(box.max.z, hi.z)};
    });
    return box;
}

BoundingSphere TargetGroup::Sphere() const {
    // Centred on the box, not on the weighted mean, so weights do not shift it. Members at x = 0
    // with radius 1 and at x = 4 with radius 0 give a box from -1 to 4, centre 1.5 and radius 2.5.
    BoundingSphere sphere{BoundingBox().Centre(), 0};
    ForEachCounting([&](Vector3 p, const Member& member) {
        sphere.radius = std::max(sphere.radius, Vector3::Distance(p, sphere.centre) + member.radius);
    });
    return sphere;
}

// "m_members": [{"$ref": "Cups/Left", "weight": 1, "radius": 0.5}], weight and radius optional.
void TargetGroup::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<TargetGroup>("Tidora.Camera.TargetGroup", "Tidora.Camera");
    components.Add<TargetGroup>(registry).ReferenceList<SceneObject>(
        "m_members",
        [](TargetGroup& group, SceneObject& member, const Json& entry) {
            // A value that is absent or not a number falls back, so a malformed weight does not
            // reject the member.
            const auto number = [&entry](const char* name, float fallback) {
                const Json* value = json_codec::Member(entry, name);
                return value && value->is_number() ? value->get<float>() : fallback;
            };
            // An object listed twice ends up as one member with the later entry's numbers.
            group.AddMember(member, number("weight", 1), number("radius", 0));
            return true;
        },
        [](TargetGroup& group) { group.Clear(); },
        [](const TargetGroup& group) {
            std::vector<ReferenceTarget> targets;
            // Writes the keys that the reader above looks up; members whose reference yields no
            // object are left out.
            for (const Member& member : group.Members()) {
                if (SceneObject* object = member.object.Get()) {
                    targets.push_back(ReferenceTarget{
                        object, nullptr, Json{{"weight", member.weight}, {"radius", member.radius}}});
                }
            }
            return targets;
        });
}

}  // namespace tidora
