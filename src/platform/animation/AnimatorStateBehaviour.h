#pragma once

#include <string>

namespace tidora {

class Animator;

// What a state behaviour is told about the state it belongs to.
struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0;  // whole part = completed loops
    float length = 0;          // seconds of one pass at speed 1
    float speed = 1;           // the state's own speed
    bool loop = false;
};

// Code attached to a state of an animator. Each animator holds its own instances. Enter comes when
// the state starts (at the start of a cross-fade into it), update once per animator update while
// the state plays (not in the update that entered it), exit when it is left (at the end of a
// cross-fade out of it). Triggers set from these hooks are seen by the next transition check,
// never inside the hook itself.
class AnimatorStateBehaviour {
public:
    virtual ~AnimatorStateBehaviour() = default;

    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layer) {
        (void)animator, (void)state, (void)layer;
    }
    virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state, int layer) {
        (void)animator, (void)state, (void)layer;
    }
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layer) {
        (void)animator, (void)state, (void)layer;
    }
};

}  // namespace tidora
