#pragma once

#include <string>
#include <vector>

namespace tidora {

// One state of an animation state machine: a clip of `length` seconds played at `speed`.
struct AnimatorState {
    std::string name;
    float length = 1.0f;
    float speed = 1.0f;
    bool loop = false;
};

// A way out of a state: when `trigger` is set (and used up), or, with `hasExitTime`, once the
// state's normalised time reaches `exitTime`. An empty `from` leaves any state.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::string trigger;
    bool hasExitTime = false;
    float exitTime = 1.0f;
};

// The shared description of a state machine; animators play it.
struct AnimatorController {
    std::string defaultState;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;

    const AnimatorState* FindState(const std::string& name) const;
};

}  // namespace tidora
