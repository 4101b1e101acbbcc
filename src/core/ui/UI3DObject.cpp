/*
 * Fits a 3D model into a box inside a UI slot. Setup and SetupInstance clear the other children,
 * put the model at the slot's origin with its rotation, measure its world bounds and hand over to
 * Fit, which scales and shifts it. The order matters: Fit works from m_NewObjectBounds and assumes
 * they were taken with the model's pivot at the slot's origin and before any fitting. A model
 * without measurable bounds is destroyed instead.
 */
#include "core/ui/UI3DObject.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "platform/container/DependencyContainer.h"
#include "platform/content/ComponentTypes.h"
#include "platform/content/SceneObjectCopier.h"
#include "platform/log/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {

namespace {

Vector3 Abs(Vector3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

// The world box around a mesh's local box, through its object's transform.
Bounds WorldBoundsOf(const Mesh& mesh, const Transform& transform) {
    const Vector3 lo = mesh.BoundsMin();
    const Vector3 hi = mesh.BoundsMax();
    // Starts inside out, so the first corner replaces both ends. lowest() is the most negative
    // float, whereas min() would be a tiny positive one.
    Bounds world{Vector3{1, 1, 1} * std::numeric_limits<float>::max(),
                 Vector3{1, 1, 1} * std::numeric_limits<float>::lowest()};
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of `corner` pick the low or high end per axis: 5 is binary 101, giving
        // hi.x, lo.y, hi.z. All eight are needed because a rotation can make any of them the
        // outermost; a unit cube turned 45 degrees about z becomes about 1.41 wide.
        const Vector3 local{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
        const Vector3 p = transform.TransformPoint(local);
        world.min = {std::min(world.min.x, p.x), std::min(world.min.y, p.y), std::min(world.min.z, p.z)};
        world.max = {std::max(world.max.x, p.x), std::max(world.max.y, p.y), std::max(world.max.z, p.z)};
    }
    return world;
}

}  // namespace

void UI3DObject::Inject(DependencyContainer& container) {
    if (auto copier = container.TryResolve<SceneObjectCopier>()) {
        m_copier = std::move(copier);
    }
}

float UI3DObject::Calculate3DObjectScale(Vector3 object, Vector3 border) {
    // The tightest axis wins: an object of 2 x 4 x 1 in a border of 4 x 4 x 4 gives the ratios 2,
    // 1 and 4, so the scale is 1. A flat object with z 0 gives an infinite ratio there if the
    // border has depth, which leaves the choice to the other axes.
    return std::min(
        {std::fabs(border.x / object.x), std::fabs(border.y / object.y), std::fabs(border.z / object.z)});
}

bool UI3DObject::HasSize(const Bounds& bounds) {
    const Vector3 size = bounds.Size();
    return size.x > 0 || size.y > 0 || size.z > 0;
}

Bounds UI3DObject::ModelBounds(const SceneObject& object) {
    bool any = false;
    Bounds total;
    for (const MeshRenderer* renderer : object.GetComponentsInChildren<MeshRenderer>()) {
        if (!renderer->IsEnabled() || !renderer->GetMesh()) {
            continue;
        }
        const Bounds box = WorldBoundsOf(*renderer->GetMesh(), renderer->GetTransform());
        // A box shrunk to a point would still pull the union towards its position, so it is passed
        // over.
        if (!HasSize(box)) {
            continue;
        }
        // The first box replaces the total outright; merging it with the default box would stretch
        // the result to that box too.
        if (!any) {
            total = box;
            any = true;
            continue;
        }
        total.min = {std::min(total.min.x, box.min.x), std::min(total.min.y, box.min.y),
                     std::min(total.min.z, box.min.z)};
        total.max = {std::max(total.max.x, box.max.x), std::max(total.max.y, box.max.y),
                     std::max(total.max.z, box.max.z)};
    }
    return total;
}

void UI3DObject::RemoveAllChildren(SceneObject* node, const SceneObject* keep) {
    if (node == nullptr) {
        return;
    }
    // Walks down from the last index, so a child leaving the list cannot shift an unvisited one
    // out of reach.
    for (size_t i = node->ChildCount(); i-- > 0;) {
        SceneObject* child = node->Child(i);
        if (child == keep) {
            continue;
        }
        child->SetActive(false);
        child->Destroy();
    }
}

SceneObject* UI3DObject::Setup(SceneObject* prototype, bool instantiate) {
    // A model given to be placed as it is may already be one of the children; it stays.
    RemoveAllChildren(&Object(), instantiate ? nullptr : prototype);
    if (prototype == nullptr) {
        SceneObject* current = m_model.Get();
        return current && !current->IsDestroyed() ? current : nullptr;
    }
    SceneObject* model = prototype;
    // Read before the reparenting below, which may change the local scale, and put back
    // afterwards.
    const Vector3 prototypeScale = prototype->GetTransform().LocalScale();
    if (instantiate) {
        if (!m_copier) {
            Log::ErrorFormat("{0} has no copier; the model {1} is not placed", Name(), prototype->Name());
            return nullptr;
        }
        model = &m_copier->Copy(*prototype, &Object());
    } else {
        model->SetParent(&Object());
    }
    Transform& pose = model->GetTransform();
    pose.SetLocalScale(prototypeScale);
    pose.SetLocalPosition({});
    pose.SetLocalEulerAngles(m_EulerAngles);
    m_LastEulerAngles = m_EulerAngles;
    m_model = ObjectRef<SceneObject>(model);

    m_NewObjectBounds = ModelBounds(*model);
    if (!HasSize(m_NewObjectBounds)) {
        model->SetActive(false);
        model->Destroy();
        return nullptr;
    }
    Fit(*model, 1.0f);
    return model;
}

SceneObject* UI3DObject::SetupInstance(SceneObject* object, const IUI3DItemView& view) {
    RemoveAllChildren(&Object(), object);
    if (object == nullptr) {
        SceneObject* current = m_model.Get();
        return current && !current->IsDestroyed() ? current : nullptr;
    }
    object->SetParent(&Object(), false);
    Transform& pose = object->GetTransform();
    pose.SetLocalScale(Vector3::One());
    pose.SetLocalPosition({});
    pose.SetLocalEulerAngles(view.NeedOverrideRotation() ? view.OverrideRotation() : m_EulerAngles);
    m_LastEulerAngles = m_EulerAngles;
    m_model = ObjectRef<SceneObject>(object);

    m_NewObjectBounds = ModelBounds(*object);
    if (!HasSize(m_NewObjectBounds)) {
        Log::ErrorFormat("Not found any renderer on {0} - so just remove it", object->Name());
        object->SetActive(false);
        object->Destroy();
        return nullptr;
    }
    Fit(*object, view.MultipleScale());
    return object;
}

void UI3DObject::Fit(SceneObject& model, float extraScale) {
    const Transform& self = GetTransform();
    const Vector3 borderCenter = self.TransformPoint(m_BorderBounds.Centre());
    // A rotated slot can turn components negative, for example x 1 into -1 at 180 degrees about y;
    // a size needs the magnitude.
    const Vector3 borderSize = Abs(self.TransformVector(m_BorderBounds.Size()));
    const float scale = Calculate3DObjectScale(m_NewObjectBounds.Size(), borderSize) * extraScale;

    Transform& pose = model.GetTransform();
    pose.SetLocalScale(pose.LocalScale() * scale);
    const Vector3 origin = self.Position();
    // Scaling about the pivot moves the model's centre too, so the offset uses the scaled
    // distance. With the slot at the world origin, a border of size 1 centred there, and bounds of
    // size 2 centred at y 1, the scale is 0.5, the scaled centre sits at y 0.5 and the offset is y
    // -0.5.
    const Vector3 offset = borderCenter - origin - (m_NewObjectBounds.Centre() - origin) * scale;
    pose.SetLocalPosition(self.InverseTransformVector(offset));
}

void UI3DObject::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<UI3DObject>("Tidora.Core.UI.UI3DObject", "Tidora.Core.UI")
        .Property(
            "m_BorderCenter", [](const UI3DObject& slot) { return slot.m_BorderBounds.Centre(); },
            [](UI3DObject& slot, Vector3 center) {
                // The box is stored as corners but loaded as centre and size. Each setter keeps
                // the other value, so the two fields can arrive in either order.
                slot.SetBorderBounds(center, slot.m_BorderBounds.Size());
            })
        .Property(
            "m_BorderSize", [](const UI3DObject& slot) { return slot.m_BorderBounds.Size(); },
            [](UI3DObject& slot, Vector3 size) { slot.SetBorderBounds(slot.m_BorderBounds.Centre(), size); })
        .Field("m_EulerAngles", &UI3DObject::m_EulerAngles);
    components.Add<UI3DObject>(registry);
}

}  // namespace tidora
