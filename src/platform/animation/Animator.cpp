#include "platform/animation/Animator.h"

#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"

namespace tidora {

const AnimatorState* AnimatorController::FindState(const std::string& name) const {
    for (const auto& state : states) {
        if (state.name == name) {
            return &state;
        }
    }
    return nullptr;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    m_controller = std::move(controller);
    m_state = nullptr;
    m_normalizedTime = 0;
    if (!m_controller) {
        return;
    }
    if (const AnimatorState* initial = m_controller->FindState(m_controller->defaultState)) {
        Enter(*initial, 0);
    } else {
        Log::ErrorFormat("Animator controller has no default state '{0}'", m_controller->defaultState);
    }
}

void Animator::SetTrigger(std::string_view name) {
    m_triggers.emplace(name);
}

void Animator::ResetTrigger(std::string_view name) {
    if (auto it = m_triggers.find(name); it != m_triggers.end()) {
        m_triggers.erase(it);
    }
}

bool Animator::IsTriggerSet(std::string_view name) const {
    return m_triggers.find(name) != m_triggers.end();
}

std::string Animator::CurrentStateName(int layer) const {
    return layer == 0 && m_state ? m_state->name : std::string();
}

float Animator::NormalizedTime(int layer) const {
    return layer == 0 ? m_normalizedTime : 0.0f;
}

void Animator::Play(std::string_view state, float normalizedTime) {
    const AnimatorState* target = m_controller ? m_controller->FindState(std::string(state)) : nullptr;
    if (!target) {
        Log::ErrorFormat("Animator on '{0}' has no state '{1}'", Name(), std::string(state));
        return;
    }
    Enter(*target, normalizedTime);
}

void Animator::Advance(float seconds) {
    if (!m_state) {
        return;
    }
    TryTransition();
    if (seconds <= 0 || m_state->length <= 0) {
        return;
    }
    m_normalizedTime += seconds * m_speed * m_state->speed / m_state->length;
    if (m_state->loop && m_normalizedTime >= 1.0f) {
        m_normalizedTime -= static_cast<float>(static_cast<int>(m_normalizedTime));
    }
}

void Animator::Update() {
    Advance(Manager().Loop().DeltaTime());
}

bool Animator::TryTransition() {
    for (const auto& transition : m_controller->transitions) {
        if (!transition.from.empty() && transition.from != m_state->name) {
            continue;
        }
        if (transition.hasExitTime && m_normalizedTime < transition.exitTime) {
            continue;
        }
        if (!transition.trigger.empty()) {
            auto trigger = m_triggers.find(transition.trigger);
            if (trigger == m_triggers.end()) {
                continue;
            }
            m_triggers.erase(trigger);
        }
        const AnimatorState* target = m_controller->FindState(transition.to);
        if (!target) {
            Log::ErrorFormat("Animator transition to the unknown state '{0}' is skipped", transition.to);
            continue;
        }
        Enter(*target, 0);
        return true;
    }
    return false;
}

void Animator::Enter(const AnimatorState& state, float normalizedTime) {
    m_state = &state;
    m_normalizedTime = normalizedTime;
}

}  // namespace tidora
