#pragma once

#include <string>
#include <vector>

namespace tidora {

// What a curve of a clip drives on its target object.
enum class AnimatedProperty {
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    LocalEulerX,  // degrees
    LocalEulerY,
    LocalEulerZ,
    LocalScaleX,
    LocalScaleY,
    LocalScaleZ,
    Active,  // the object's own active flag; a value of 0.5 or more means active
    ColorR,  // channels of a named colour of the target's IAnimatedProperties
    ColorG,
    ColorB,
    ColorA,
    Float,  // a named float of the target's IAnimatedProperties
};

enum class KeyInterpolation {
    Linear,    // straight towards the next key
    Constant,  // holds its value until the next key
};

// A value at a time; `interpolation` says how the curve goes on from here to the next key.
struct Keyframe {
    float time = 0;
    float value = 0;
    KeyInterpolation interpolation = KeyInterpolation::Linear;
};

// One animated value of one object of the animator's hierarchy.
struct AnimationCurve {
    std::string path;  // target object relative to the animator's object; "" is the object itself
    AnimatedProperty property = AnimatedProperty::LocalPositionX;
    std::string propertyName;    // the colour or float name for the named properties
    std::vector<Keyframe> keys;  // sorted by time

    // Before the first key the first value, after the last key the last one.
    float Evaluate(float time) const;
};

// A named moment of a clip, reported to the animator's listeners when playback passes it.
struct AnimationEventKey {
    float time = 0;
    std::string name;
};

struct AnimationClip {
    std::string name;
    float length = 1.0f;  // seconds
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEventKey> events;  // sorted by time
};

}  // namespace tidora
