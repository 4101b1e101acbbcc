#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/IAnimatedProperties.h"
#include "platform/math/Vector.h"
#include "platform/scene/ObjectRef.h"

namespace tidora {

class SceneObject;
class Component;

// Connects the curves of an animator's clips to the objects and properties they drive, and blends
// what the layers sample in one update before writing it once.
//
// Per update: BeginLayer, Sample each playing clip with its blend weight, EndLayer with the
// layer's weight; after all layers, Apply. A property no clip sampled is left alone. Where the
// weights of a layer add up to less than one (a cross-fade with a state that does not key the
// property, or a layer weight below one), the remainder keeps the value below it: what earlier
// layers wrote, else the property's present value.
class AnimationBindings {
public:
    // Resolves every curve of `clips` below `root`; missing objects or property holders are logged
    // once (with `owner` naming the animator) and their curves are skipped.
    void Bind(SceneObject& root, const std::vector<const AnimationClip*>& clips, const std::string& owner);
    void Clear();

    void BeginLayer();
    void Sample(const AnimationClip& clip, float clipTime, float weight);
    void EndLayer(float layerWeight);
    void Apply();

    size_t SlotCount() const { return m_slots.size(); }

private:
    struct RotationTarget {
        ObjectRef<SceneObject> object;
        Vector3 euler;  // last written angles; components no clip keys keep their bound value
        bool dirty = false;
    };
    struct Slot {
        ObjectRef<SceneObject> object;
        ObjectRef<Component> holder;  // the IAnimatedProperties component, for named properties
        IAnimatedProperties* properties = nullptr;
        AnimatedProperty property = AnimatedProperty::LocalPositionX;
        std::string name;
        int rotation = -1;  // index into m_rotations for Euler curves
        float layerSum = 0;
        float layerWeight = 0;
        float value = 0;
        bool written = false;
    };

    float Read(const Slot& slot) const;
    void Write(Slot& slot);
    int FindOrAddSlot(SceneObject& target, const AnimationCurve& curve, const std::string& owner,
                      const AnimationClip& clip);

    std::vector<Slot> m_slots;
    std::vector<RotationTarget> m_rotations;
    // For each clip, the slot of each of its curves (-1: skipped).
    std::unordered_map<const AnimationClip*, std::vector<int>> m_clipSlots;
};

}  // namespace tidora
