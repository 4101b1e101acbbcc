/*
 * Blends the sampled curves of several clips and layers into one value per object property, then
 * writes each value once. Bind gives every distinct property one slot, shared by all the clips
 * that drive it, which is what lets them blend. Within a layer, Sample gathers weighted sums in
 * the slots and EndLayer folds them into the slot's value, which the next layer finds as the value
 * below it. Apply ends the update by writing the slots and clearing their written marks. Euler
 * angles take a detour through a shared record per object, so that the three axes reach the
 * transform together.
 */
#include "platform/animation/AnimationBindings.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"

namespace tidora {
namespace {

// Which component of a vector property a curve drives (0 = x).
int AxisOf(AnimatedProperty property) {
    // The X properties fall to the default, as does any property that is not part of a vector.
    switch (property) {
        case AnimatedProperty::LocalPositionY:
        case AnimatedProperty::LocalEulerY:
        case AnimatedProperty::LocalScaleY:
            return 1;
        case AnimatedProperty::LocalPositionZ:
        case AnimatedProperty::LocalEulerZ:
        case AnimatedProperty::LocalScaleZ:
            return 2;
        default:
            return 0;
    }
}

bool IsEuler(AnimatedProperty property) {
    return property == AnimatedProperty::LocalEulerX || property == AnimatedProperty::LocalEulerY ||
           property == AnimatedProperty::LocalEulerZ;
}

bool IsNamed(AnimatedProperty property) {
    // Relies on the enum's order: the colour channels and Float must stay contiguous, with ColorR
    // first and Float last.
    return property >= AnimatedProperty::ColorR && property <= AnimatedProperty::Float;
}

float& Axis(Vector3& v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

float& Channel(Color& c, AnimatedProperty property) {
    switch (property) {
        case AnimatedProperty::ColorR:
            return c.r;
        case AnimatedProperty::ColorG:
            return c.g;
        case AnimatedProperty::ColorB:
            return c.b;
        default:
            return c.a;
    }
}

// The first component of `object` that carries named animated properties.
Component* FindPropertyHolder(const SceneObject& object, IAnimatedProperties*& properties) {
    // `properties` is assigned only on a match, so a caller that starts with null can test it
    // afterwards.
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* component = object.ComponentAt(i);
        if (auto* found = dynamic_cast<IAnimatedProperties*>(component)) {
            properties = found;
            return component;
        }
    }
    return nullptr;
}

}  // namespace

void AnimationBindings::Clear() {
    m_slots.clear();
    m_rotations.clear();
    m_clipSlots.clear();
}

void AnimationBindings::Bind(SceneObject& root, const std::vector<const AnimationClip*>& clips,
                             const std::string& owner) {
    // Slot indices from an earlier binding mean nothing for the new one, so everything is rebuilt.
    Clear();
    for (const AnimationClip* clip : clips) {
        // A clip used by several states is bound once; its slot list serves them all.
        if (!clip || m_clipSlots.count(clip)) {
            continue;
        }
        std::vector<int>& slots = m_clipSlots[clip];
        for (const AnimationCurve& curve : clip->curves) {
            SceneObject* target = curve.path.empty() ? &root : root.FindChild(curve.path);
            if (!target) {
                Log::WarningFormat("Animator on '{0}': clip '{1}' animates '{2}', which is not below it",
                                   owner, clip->name, curve.path);
                // The placeholder keeps the list parallel to the clip's curves: entry i must
                // belong to curve i, or Sample would feed later curves into the wrong slots.
                slots.push_back(-1);
                continue;
            }
            slots.push_back(FindOrAddSlot(*target, curve, owner, *clip));
        }
    }
}

int AnimationBindings::FindOrAddSlot(SceneObject& target, const AnimationCurve& curve,
                                     const std::string& owner, const AnimationClip& clip) {
    // Two curves share a slot when object, property and name all agree. The red and green channels
    // of one colour therefore get separate slots.
    for (size_t i = 0; i < m_slots.size(); ++i) {
        const Slot& slot = m_slots[i];
        if (slot.object.Get() == &target && slot.property == curve.property &&
            slot.name == curve.propertyName) {
            return static_cast<int>(i);
        }
    }
    Slot slot;
    slot.object = target;
    slot.property = curve.property;
    slot.name = curve.propertyName;
    if (IsNamed(curve.property)) {
        slot.holder = FindPropertyHolder(target, slot.properties);
        if (!slot.properties) {
            Log::WarningFormat(
                "Animator on '{0}': clip '{1}' animates '{2}' of '{3}', which has no animated properties",
                owner, clip.name, curve.propertyName, target.Name());
            // Returns before the slot is added, so a curve without a holder leaves no unused slot
            // behind.
            return -1;
        }
    }
    if (IsEuler(curve.property)) {
        auto found = std::find_if(m_rotations.begin(), m_rotations.end(),
                                  [&](const RotationTarget& r) { return r.object.Get() == &target; });
        if (found == m_rotations.end()) {
            // The angles are read from the transform once, at binding. From then on this record is
            // the source for unkeyed axes, so a rotation set on the transform by other code is
            // overwritten when a clip drives any axis.
            m_rotations.push_back({target, target.GetTransform().LocalEulerAngles(), false});
            found = m_rotations.end() - 1;
        }
        // Stored as an index, not a pointer, because m_rotations may reallocate as more objects
        // are added.
        slot.rotation = static_cast<int>(found - m_rotations.begin());
    }
    m_slots.push_back(std::move(slot));
    return static_cast<int>(m_slots.size() - 1);
}

void AnimationBindings::BeginLayer() {
    for (Slot& slot : m_slots) {
        // Only the layer's sums are reset; `value` and `written` carry the result of earlier
        // layers.
        slot.layerSum = 0;
        slot.layerWeight = 0;
    }
}

void AnimationBindings::Sample(const AnimationClip& clip, float clipTime, float weight) {
    auto found = m_clipSlots.find(&clip);
    // An unbound clip or a weight of zero or less contributes nothing.
    if (found == m_clipSlots.end() || weight <= 0) {
        return;
    }
    const std::vector<int>& slots = found->second;
    // The second bound keeps the index valid should the clip have fewer curves now than when it
    // was bound.
    for (size_t i = 0; i < slots.size() && i < clip.curves.size(); ++i) {
        if (slots[i] < 0) {
            continue;
        }
        Slot& slot = m_slots[slots[i]];
        slot.layerSum += clip.curves[i].Evaluate(clipTime) * weight;
        slot.layerWeight += weight;
    }
}

void AnimationBindings::EndLayer(float layerWeight) {
    layerWeight = std::clamp(layerWeight, 0.0f, 1.0f);
    for (Slot& slot : m_slots) {
        // A slot this layer did not sample keeps what earlier layers gave it, and a destroyed
        // object is passed over.
        if (slot.layerWeight <= 0 || !slot.object) {
            continue;
        }
        // Weights adding up to more than 1 are averaged: values 2 and 4, both at weight 1, sum to
        // 6 and give 3.
        const float covered = std::min(slot.layerWeight, 1.0f);
        const bool needsBelow = covered < 1.0f || layerWeight < 1.0f;
        // Reading the object is skipped when the layer covers the property fully; the 0 then has
        // no effect on the formulas below.
        const float below = needsBelow ? (slot.written ? slot.value : Read(slot)) : 0.0f;
        // Example: a sample of 8 at weight 0.25 over a value of 4 gives 2 + 3 = 5 for the layer. A
        // layer weight of 0.5 then moves the result halfway from 4 to 5, which is 4.5.
        const float layerValue = slot.layerSum / slot.layerWeight * covered + below * (1.0f - covered);
        slot.value = below + (layerValue - below) * layerWeight;
        slot.written = true;
    }
}

void AnimationBindings::Apply() {
    for (Slot& slot : m_slots) {
        if (slot.written) {
            Write(slot);
            // Cleared so that the next update's first layer reads the property's present value
            // again.
            slot.written = false;
        }
    }
    // Runs after all slots are written, since Write only stores Euler values in these records. An
    // object with X and Y animated gets a single call with both.
    for (RotationTarget& rotation : m_rotations) {
        if (rotation.dirty) {
            if (SceneObject* object = rotation.object.Get()) {
                object->GetTransform().SetLocalEulerAngles(rotation.euler);
            }
            rotation.dirty = false;
        }
    }
}

float AnimationBindings::Read(const Slot& slot) const {
    SceneObject* object = slot.object.Get();
    if (!object) {
        return 0;
    }
    const Transform& transform = object->GetTransform();
    switch (slot.property) {
        case AnimatedProperty::LocalPositionX:
        case AnimatedProperty::LocalPositionY:
        case AnimatedProperty::LocalPositionZ: {
            Vector3 v = transform.LocalPosition();
            return Axis(v, AxisOf(slot.property));
        }
        case AnimatedProperty::LocalEulerX:
        case AnimatedProperty::LocalEulerY:
        case AnimatedProperty::LocalEulerZ: {
            // Taken from the record, not the transform, because angles recovered from a rotation
            // can come back as a different but equivalent set.
            Vector3 v = m_rotations[slot.rotation].euler;
            return Axis(v, AxisOf(slot.property));
        }
        case AnimatedProperty::LocalScaleX:
        case AnimatedProperty::LocalScaleY:
        case AnimatedProperty::LocalScaleZ: {
            Vector3 v = transform.LocalScale();
            return Axis(v, AxisOf(slot.property));
        }
        case AnimatedProperty::Active:
            return object->IsActiveSelf() ? 1.0f : 0.0f;
        case AnimatedProperty::Float:
            return slot.holder ? slot.properties->GetFloat(slot.name) : 0.0f;
        default: {
            if (!slot.holder) {
                return 0;
            }
            Color c = slot.properties->GetColor(slot.name);
            return Channel(c, slot.property);
        }
    }
}

void AnimationBindings::Write(Slot& slot) {
    SceneObject* object = slot.object.Get();
    if (!object) {
        return;
    }
    Transform& transform = object->GetTransform();
    switch (slot.property) {
        case AnimatedProperty::LocalPositionX:
        case AnimatedProperty::LocalPositionY:
        case AnimatedProperty::LocalPositionZ: {
            // Read, change one component and write back, so axes that no clip drives keep their
            // present value.
            Vector3 v = transform.LocalPosition();
            Axis(v, AxisOf(slot.property)) = slot.value;
            transform.SetLocalPosition(v);
            break;
        }
        case AnimatedProperty::LocalEulerX:
        case AnimatedProperty::LocalEulerY:
        case AnimatedProperty::LocalEulerZ: {
            RotationTarget& rotation = m_rotations[slot.rotation];
            Axis(rotation.euler, AxisOf(slot.property)) = slot.value;
            rotation.dirty = true;
            break;
        }
        case AnimatedProperty::LocalScaleX:
        case AnimatedProperty::LocalScaleY:
        case AnimatedProperty::LocalScaleZ: {
            Vector3 v = transform.LocalScale();
            Axis(v, AxisOf(slot.property)) = slot.value;
            transform.SetLocalScale(v);
            break;
        }
        case AnimatedProperty::Active: {
            const bool active = slot.value >= 0.5f;
            // SetActive is called only on a real change, not on every update in which the curve is
            // sampled.
            if (object->IsActiveSelf() != active) {
                object->SetActive(active);
            }
            break;
        }
        case AnimatedProperty::Float:
            if (slot.holder) {
                slot.properties->SetFloat(slot.name, slot.value);
            }
            break;
        default:
            if (slot.holder) {
                // The other channels come from the holder's present colour, so writing four
                // channel slots in turn builds up the full colour.
                Color c = slot.properties->GetColor(slot.name);
                Channel(c, slot.property) = slot.value;
                slot.properties->SetColor(slot.name, c);
            }
            break;
    }
}

}  // namespace tidora
