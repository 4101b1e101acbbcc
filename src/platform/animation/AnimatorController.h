#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationClip.h"

namespace tidora {

enum class AnimatorParameterKind { Trigger, Bool, Int, Float };

// A named input of a state machine with its starting value (`defaultValue` is read as a bool,
// an int or a float by kind; triggers start unset).
struct AnimatorParameter {
    std::string name;
    AnimatorParameterKind kind = AnimatorParameterKind::Trigger;
    float defaultValue = 0;
};

enum class AnimatorConditionMode {
    Trigger,   // the trigger is set; it is used up when the transition is taken
    IsTrue,    // bool
    IsFalse,   // bool
    Equals,    // int
    NotEqual,  // int
    Greater,   // int or float
    Less,      // int or float
};

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::Trigger;
    float threshold = 0;
};

// One state of a layer: plays `clip` (or, without one, lasts `length` seconds) at `speed`.
// `behaviours` name state behaviours created from the animator's behaviour registry.
struct AnimatorState {
    std::string name;
    float length = 1.0f;
    float speed = 1.0f;
    bool loop = false;
    // The fields below have initialisers so that the short form {name, length, speed, loop} stays
    // warning-free.
    std::shared_ptr<const AnimationClip> clip = {};
    std::vector<std::string> behaviours = {};

    // The clip's length when there is a clip, else `length`.
    float Length() const { return clip ? clip->length : length; }
};

// A way out of a state, taken when all its conditions hold: `trigger` (when not empty) and every
// entry of `conditions`, and, with `hasExitTime`, once the state's normalised time has reached
// `exitTime`. An empty `from` leaves any state. With a `duration` (seconds) the two states
// cross-fade; the target starts at the normalised time `offset`.
struct AnimatorTransition {
    std::string from = {};
    std::string to = {};
    std::string trigger = {};
    bool hasExitTime = false;
    float exitTime = 1.0f;
    std::vector<AnimatorCondition> conditions = {};  // initialised: see AnimatorState
    float duration = 0;
    float offset = 0;
    // For a transition from any state: whether it may start again from its own target.
    bool canTransitionToSelf = false;
};

// A state machine of its own; layers play side by side and later layers blend their values over
// earlier ones by `weight` (the first layer always counts fully).
struct AnimatorLayer {
    std::string name = "Base";
    float weight = 1.0f;
    std::string defaultState;
    std::vector<AnimatorState> states;
    // Checked in order; the first that holds is taken. Transitions with an empty `from` (from any
    // state) are checked before those of the current state.
    std::vector<AnimatorTransition> transitions;

    const AnimatorState* FindState(const std::string& name) const;
};

// The shared description of a state machine; animators play it. The controller is its own first
// layer (so a one-layer machine is written as before); `moreLayers` follow it.
struct AnimatorController : AnimatorLayer {
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> moreLayers;

    size_t LayerCount() const { return 1 + moreLayers.size(); }
    const AnimatorLayer& Layer(size_t index) const { return index == 0 ? *this : moreLayers[index - 1]; }
    const AnimatorParameter* FindParameter(const std::string& name) const;
};

}  // namespace tidora
