#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/animation/AnimatorController.h"
#include "platform/scene/Component.h"

namespace tidora {

// Plays an AnimatorController on its object, advanced by the frame clock. Triggers stay set until
// a transition uses them or they are reset. The state is kept while the animator is disabled.
class Animator : public Component {
public:
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* Controller() const { return m_controller.get(); }

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;

    // Playback speed of the whole machine (1 = authored speed).
    float Speed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }

    // Only one layer so far; other layers read as empty.
    std::string CurrentStateName(int layer = 0) const;
    float NormalizedTime(int layer = 0) const;
    // Jumps to a state at a normalised time; an unknown state is logged and ignored.
    void Play(std::string_view state, float normalizedTime = 0.0f);
    // Evaluates transitions, then moves time on by `seconds` (0 only evaluates).
    void Advance(float seconds);

protected:
    void Update() override;

private:
    bool TryTransition();
    void Enter(const AnimatorState& state, float normalizedTime);

    std::shared_ptr<const AnimatorController> m_controller;
    const AnimatorState* m_state = nullptr;
    float m_normalizedTime = 0;
    float m_speed = 1;
    std::set<std::string, std::less<>> m_triggers;
};

}  // namespace tidora
