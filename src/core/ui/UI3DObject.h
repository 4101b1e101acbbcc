#pragma once

#include <memory>

#include "platform/camera/TargetGroup.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace tidora {

class ComponentTypes;
class TypeRegistry;

class DependencyContainer;
class SceneObjectCopier;

// How an item's own view asks to be shown in a UI slot.
class IUI3DItemView {
public:
    virtual ~IUI3DItemView() = default;
    // Multiplies the fitted scale.
    virtual float MultipleScale() const = 0;
    virtual bool NeedOverrideRotation() const = 0;
    // Local Euler angles (degrees) used instead of the slot's when NeedOverrideRotation.
    virtual Vector3 OverrideRotation() const = 0;
};

// Shows a 3D model inside a UI slot: the model becomes this object's only child, turned by
// `m_EulerAngles`, scaled so that its rendered bounds fit the border box (given in this object's
// local space) and moved so that the centres of the two boxes meet.
//
// Content fields: "m_BorderCenter", "m_BorderSize" (the border box) and "m_EulerAngles".
class UI3DObject : public Component {
public:
    // Makes the type and its fields known to content files.
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    void Inject(DependencyContainer& container);
    void SetCopier(std::shared_ptr<const SceneObjectCopier> copier) { m_copier = std::move(copier); }

    const Bounds& BorderBounds() const { return m_BorderBounds; }
    void SetBorderBounds(Vector3 center, Vector3 size) {
        m_BorderBounds = {center - size * 0.5f, center + size * 0.5f};
    }
    Vector3 EulerAngles() const { return m_EulerAngles; }
    void SetEulerAngles(Vector3 degrees) { m_EulerAngles = degrees; }

    // Places a copy of `prototype` (or, with `instantiate` false, `prototype` itself) as the
    // model; the current children go. Returns the placed model; the current one when no
    // prototype is given; null when the model has nothing rendered (it is destroyed then).
    SceneObject* Setup(SceneObject* prototype, bool instantiate = true);
    // Places an existing object as the model at unit scale, as its item view asks. An object
    // with nothing rendered is logged and destroyed; null then.
    SceneObject* SetupInstance(SceneObject* object, const IUI3DItemView& view);
    void ClearModel() { RemoveAllChildren(&Object()); }

    SceneObject* Model() const { return m_model.Get(); }
    // The world bounds of the placed model as measured before it was fitted.
    const Bounds& NewObjectBounds() const { return m_NewObjectBounds; }
    Vector3 LastEulerAngles() const { return m_LastEulerAngles; }

    // The largest uniform scale that keeps a box of `object` size inside one of `border` size.
    static float Calculate3DObjectScale(Vector3 object, Vector3 border);
    // The union of the world bounds of the meshes drawn at and below `object` (active ones);
    // empty (min = max) when nothing is drawn.
    static Bounds ModelBounds(const SceneObject& object);
    static bool HasSize(const Bounds& bounds);
    // From the last child to the first: deactivated and destroyed (at the end of the frame).
    static void RemoveAllChildren(SceneObject* node, const SceneObject* keep = nullptr);

private:
    // Scales the placed model by the fit (times `extraScale`) and centres it on the border box.
    void Fit(SceneObject& model, float extraScale);

    Bounds m_BorderBounds{{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}};
    Vector3 m_EulerAngles;
    Bounds m_NewObjectBounds;
    ObjectRef<SceneObject> m_model;
    Vector3 m_LastEulerAngles;
    std::shared_ptr<const SceneObjectCopier> m_copier;
};

}  // namespace tidora
