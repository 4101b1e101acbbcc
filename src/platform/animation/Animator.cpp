/*
 * Plays a controller's states on layers, follows transitions, calls state behaviours and writes
 * the blended pose to the object. Each update takes the layers in order: a due enter hook, time
 * and clip events, update hooks, then the end of a cross-fade or the search for a new transition;
 * the pose is applied once at the end. Layers hold raw pointers into the controller that
 * m_controller keeps alive, so SetController raises m_generation, and code that has called a hook
 * or listener checks it before going on. State times count passes through the clip, not seconds.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/AnimationContent.h"
#include "platform/content/ComponentTypes.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {
namespace {

// A long update may pass a looping clip's events many times; beyond this many passes the rest
// are dropped so that a stalled frame cannot flood the listeners.
constexpr int MAX_EVENT_PASSES = 16;

const char* KindName(AnimatorParameterKind kind) {
    switch (kind) {
        case AnimatorParameterKind::Trigger:
            return "trigger";
        case AnimatorParameterKind::Bool:
            return "bool";
        case AnimatorParameterKind::Int:
            return "int";
        default:
            return "float";
    }
}

// Used for parameters that only transitions name. The number comparisons all give Int, so a float
// parameter used in such a condition has to be declared by the controller, or SetFloat will be
// ignored for it.
AnimatorParameterKind KindOf(AnimatorConditionMode mode) {
    switch (mode) {
        case AnimatorConditionMode::Trigger:
            return AnimatorParameterKind::Trigger;
        case AnimatorConditionMode::IsTrue:
        case AnimatorConditionMode::IsFalse:
            return AnimatorParameterKind::Bool;
        default:
            return AnimatorParameterKind::Int;
    }
}

// Position within the current pass, at least 0 and below 1: 2.25 gives 0.25, and exactly 3.0 gives
// 0, the start of the next pass.
double Fraction(double value) {
    return value - std::floor(value);
}

}  // namespace

// ---- controller

void Animator::SetController(std::shared_ptr<const AnimatorController> controller,
                             const AnimatorBehaviourRegistry* behaviours) {
    // Tells any hook or event loop further up the call stack that its layer and state pointers are
    // no longer valid.
    ++m_generation;
    m_behavioursCreated = false;
    m_controller = std::move(controller);
    m_behaviourRegistry = behaviours;
    m_layers.clear();
    m_parameters.clear();
    m_bindings.Clear();
    // The clips are bound in the next update rather than here.
    m_bindingsDirty = true;
    if (!m_controller) {
        return;
    }
    // Every kind is stored as a float, so defaults are normalised first: a trigger starts unset
    // whatever its default says, a bool becomes 0 or 1, and an int is rounded, so 2.6 becomes 3.
    for (const auto& parameter : m_controller->parameters) {
        float value = parameter.kind == AnimatorParameterKind::Trigger ? 0.0f : parameter.defaultValue;
        if (parameter.kind == AnimatorParameterKind::Bool) {
            value = value != 0 ? 1.0f : 0.0f;
        } else if (parameter.kind == AnimatorParameterKind::Int) {
            value = std::round(value);
        }
        m_parameters[parameter.name] = {parameter.kind, value};
    }
    for (size_t i = 0; i < m_controller->LayerCount(); ++i) {
        const AnimatorLayer& layer = m_controller->Layer(i);
        LayerPlayback playback;
        playback.layer = &layer;
        // The base layer has full weight whatever the file says; SetLayerWeight refuses to change
        // it too.
        playback.weight = i == 0 ? 1.0f : layer.weight;
        // One list per state, at the same index as the state in layer.states; Notify and
        // AddBehaviour rely on this match.
        playback.behaviours.resize(layer.states.size());
        for (const auto& transition : layer.transitions) {
            // Parameters that only transitions name exist from the start with their kind's default.
            for (const auto& condition : transition.conditions) {
                // try_emplace leaves a parameter alone if it exists, so a kind and value declared
                // by the controller take precedence over the kind guessed from a condition.
                m_parameters.try_emplace(condition.parameter, ParameterValue{KindOf(condition.mode), 0.0f});
            }
            if (!transition.trigger.empty()) {
                m_parameters.try_emplace(transition.trigger,
                                         ParameterValue{AnimatorParameterKind::Trigger, 0.0f});
            }
        }
        playback.current.state = layer.FindState(layer.defaultState);
        // The layer is kept so that layer indices still match the controller; it stays idle until
        // Play gives it a state.
        if (!playback.current.state) {
            Log::ErrorFormat("Animator on '{0}': layer '{1}' has no default state '{2}'", Name(), layer.name,
                             layer.defaultState);
        }
        m_layers.push_back(std::move(playback));
    }
    if (behaviours) {
        CreateBehaviours([behaviours](std::string_view name) { return behaviours->Create(name); });
    }
}

// Runs at most once per controller. A name for which the maker returns null is passed over, and
// behaviours already added with AddBehaviour stay in front of the new ones. The returned list
// holds only the instances made by this call.
std::vector<std::shared_ptr<AnimatorStateBehaviour>> Animator::CreateBehaviours(const BehaviourMaker& make) {
    std::vector<std::shared_ptr<AnimatorStateBehaviour>> created;
    if (m_behavioursCreated || !make) {
        return created;
    }
    m_behavioursCreated = true;
    for (LayerPlayback& playback : m_layers) {
        for (size_t s = 0; s < playback.layer->states.size(); ++s) {
            for (const std::string& name : playback.layer->states[s].behaviours) {
                if (std::shared_ptr<AnimatorStateBehaviour> behaviour = make(name)) {
                    playback.behaviours[s].push_back(behaviour);
                    created.push_back(std::move(behaviour));
                }
            }
        }
    }
    return created;
}

// True when the controller was set without creating behaviours and at least one of its states
// names some, so a later CreateBehaviours call has work to do.
bool Animator::HasBehavioursToCreate() const {
    if (m_behavioursCreated) {
        return false;
    }
    for (const LayerPlayback& playback : m_layers) {
        for (const AnimatorState& state : playback.layer->states) {
            if (!state.behaviours.empty()) {
                return true;
            }
        }
    }
    return false;
}

void Animator::ContinueFrom(const Animator& original) {
    // Must come first: it rebuilds the layers and resets the parameters, and the copies below then
    // overwrite those fresh values.
    SetController(original.m_controller, original.m_behaviourRegistry);
    // Same controller, so the states and transitions the original points at are ours too; the
    // behaviours stay this animator's own instances.
    for (size_t i = 0; i < m_layers.size() && i < original.m_layers.size(); ++i) {
        const LayerPlayback& from = original.m_layers[i];
        LayerPlayback& to = m_layers[i];
        to.weight = from.weight;
        // The entered flag comes along with the state, so a state the original has already entered
        // does not get a second enter hook here.
        to.current = from.current;
        to.next = from.next;
        to.transition = from.transition;
        to.transitionTime = from.transitionTime;
    }
    // Also brings over parameters that were added at run time and are not in the controller.
    m_parameters = original.m_parameters;
    m_speed = original.m_speed;
    // The copied playbacks hold update numbers from the original's counter, so the counter has to
    // continue from the same value.
    m_updates = original.m_updates;
}

// ---- parameters

Animator::ParameterValue* Animator::Parameter(std::string_view name, AnimatorParameterKind kind,
                                              bool create) {
    auto it = m_parameters.find(name);
    if (it == m_parameters.end()) {
        if (!create) {
            return nullptr;
        }
        // A controller that declares no parameters at all gets new ones without a warning.
        if (m_controller && !m_controller->parameters.empty()) {
            Log::WarningFormat("Animator on '{0}' has no parameter '{1}'; it is added as a {2}", Name(),
                               std::string(name), KindName(kind));
        }
        it = m_parameters.emplace(std::string(name), ParameterValue{kind, 0.0f}).first;
    }
    // A name keeps its first kind. The null result makes the setters do nothing, so the stored
    // value is unchanged.
    if (it->second.kind != kind) {
        Log::WarningFormat("Animator on '{0}': parameter '{1}' is a {2}, not a {3}; ignored", Name(),
                           std::string(name), KindName(it->second.kind), KindName(kind));
        return nullptr;
    }
    return &it->second;
}

const Animator::ParameterValue* Animator::FindParameter(std::string_view name) const {
    auto it = m_parameters.find(name);
    return it == m_parameters.end() ? nullptr : &it->second;
}

void Animator::SetTrigger(std::string_view name) {
    if (ParameterValue* parameter = Parameter(name, AnimatorParameterKind::Trigger, true)) {
        parameter->number = 1;
    }
}

void Animator::ResetTrigger(std::string_view name) {
    if (ParameterValue* parameter = Parameter(name, AnimatorParameterKind::Trigger, false)) {
        parameter->number = 0;
    }
}

// Like the other getters, answers with the empty value, silently, when the name is unknown or
// belongs to another kind.
bool Animator::IsTriggerSet(std::string_view name) const {
    const ParameterValue* parameter = FindParameter(name);
    return parameter && parameter->kind == AnimatorParameterKind::Trigger && parameter->number != 0;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (ParameterValue* parameter = Parameter(name, AnimatorParameterKind::Bool, true)) {
        parameter->number = value ? 1.0f : 0.0f;
    }
}

bool Animator::GetBool(std::string_view name) const {
    const ParameterValue* parameter = FindParameter(name);
    return parameter && parameter->kind == AnimatorParameterKind::Bool && parameter->number != 0;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (ParameterValue* parameter = Parameter(name, AnimatorParameterKind::Int, true)) {
        parameter->number = static_cast<float>(value);
    }
}

int Animator::GetInteger(std::string_view name) const {
    const ParameterValue* parameter = FindParameter(name);
    return parameter && parameter->kind == AnimatorParameterKind::Int ? static_cast<int>(parameter->number)
                                                                      : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (ParameterValue* parameter = Parameter(name, AnimatorParameterKind::Float, true)) {
        parameter->number = value;
    }
}

float Animator::GetFloat(std::string_view name) const {
    const ParameterValue* parameter = FindParameter(name);
    return parameter && parameter->kind == AnimatorParameterKind::Float ? parameter->number : 0.0f;
}

// ---- queries

const Animator::LayerPlayback* Animator::LayerAt(int layer) const {
    return layer >= 0 && layer < LayerCount() ? &m_layers[layer] : nullptr;
}

float Animator::LayerWeight(int layer) const {
    const LayerPlayback* playback = LayerAt(layer);
    return playback ? playback->weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    // Layer 0 is left out on purpose, as it is the base the others are laid over and keeps weight
    // 1.
    if (layer > 0 && layer < LayerCount()) {
        m_layers[layer].weight = std::clamp(weight, 0.0f, 1.0f);
    }
}

std::string Animator::CurrentStateName(int layer) const {
    const LayerPlayback* playback = LayerAt(layer);
    return playback && playback->current.state ? playback->current.state->name : std::string();
}

float Animator::NormalizedTime(int layer) const {
    const LayerPlayback* playback = LayerAt(layer);
    // Not wrapped for looping states: 2.25 means two full passes and a quarter of the third.
    return playback ? static_cast<float>(playback->current.time) : 0.0f;
}

float Animator::CurrentClipLength(int layer) const {
    const LayerPlayback* playback = LayerAt(layer);
    return playback && playback->current.state ? playback->current.state->Length() : 0.0f;
}

AnimatorStateInfo Animator::CurrentStateInfo(int layer) const {
    const LayerPlayback* playback = LayerAt(layer);
    return playback ? InfoOf(playback->current) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) const {
    const LayerPlayback* playback = LayerAt(layer);
    return playback && playback->transition;
}

std::string Animator::NextStateName(int layer) const {
    const LayerPlayback* playback = LayerAt(layer);
    return playback && playback->next.state ? playback->next.state->name : std::string();
}

AnimatorStateInfo Animator::InfoOf(const Playback& playback) const {
    if (!playback.state) {
        return {};
    }
    const AnimatorState& state = *playback.state;
    return {state.name, static_cast<float>(playback.time), state.Length(), state.speed, state.loop};
}

// ---- behaviours

bool Animator::AddBehaviour(std::string_view state, std::shared_ptr<AnimatorStateBehaviour> behaviour,
                            int layer) {
    if (layer < 0 || layer >= LayerCount() || !behaviour) {
        Log::ErrorFormat("Animator on '{0}': no layer {1} to add a behaviour to", Name(), layer);
        return false;
    }
    LayerPlayback& playback = m_layers[layer];
    const AnimatorState* found = playback.layer->FindState(std::string(state));
    if (!found) {
        Log::ErrorFormat("Animator on '{0}' has no state '{1}' to add a behaviour to", Name(),
                         std::string(state));
        return false;
    }
    // FindState returns a pointer into the states vector, so its distance from the start is the
    // state's index in the parallel behaviour lists.
    playback.behaviours[found - playback.layer->states.data()].push_back(std::move(behaviour));
    return true;
}

std::vector<AnimatorStateBehaviour*> Animator::Behaviours() const {
    std::vector<AnimatorStateBehaviour*> all;
    for (const auto& layer : m_layers) {
        for (const auto& perState : layer.behaviours) {
            for (const auto& behaviour : perState) {
                all.push_back(behaviour.get());
            }
        }
    }
    return all;
}

// Calls one hook on each behaviour of the playback's state, in the order they were added. Returns
// false once a hook has replaced the controller; the caller must then leave without using its
// layer or state references, as they belong to the old one.
bool Animator::Notify(size_t layerIndex, const Playback& playback, Hook hook) {
    if (!playback.state) {
        return true;
    }
    const uint64_t generation = m_generation;
    const AnimatorState* state = playback.state;
    // Copied: a hook may add behaviours to this state.
    const auto behaviours =
        m_layers[layerIndex].behaviours[state - m_layers[layerIndex].layer->states.data()];
    if (behaviours.empty()) {
        return true;
    }
    // Taken once before the hooks run, so all behaviours see the same state and time even if one
    // of them calls Play.
    const AnimatorStateInfo info = InfoOf(playback);
    const int layer = static_cast<int>(layerIndex);
    for (const auto& behaviour : behaviours) {
        switch (hook) {
            case Hook::Enter:
                behaviour->OnStateEnter(*this, info, layer);
                break;
            case Hook::Update:
                behaviour->OnStateUpdate(*this, info, layer);
                break;
            case Hook::Exit:
                behaviour->OnStateExit(*this, info, layer);
                break;
        }
        if (m_generation != generation) {
            return false;
        }
    }
    return true;
}

// ---- playback

void Animator::Play(std::string_view state, float normalizedTime, int layer) {
    const LayerPlayback* found = LayerAt(layer);
    const AnimatorState* target = found ? found->layer->FindState(std::string(state)) : nullptr;
    if (!target) {
        Log::ErrorFormat("Animator on '{0}' has no state '{1}' on layer {2}", Name(), std::string(state),
                         layer);
        return;
    }
    const uint64_t generation = m_generation;
    LayerPlayback& playback = m_layers[layer];
    // Copies, because the layer is switched to the target before the exit hooks run; a hook that
    // asks for the current state already sees the new one. The target's own enter hook waits for
    // the next update of the layer.
    Playback left = playback.current;
    Playback fading = playback.next;
    playback.current = Playback{target, normalizedTime};
    playback.next = Playback{};
    playback.transition = nullptr;
    // The state that was fading in leaves first, then the one it was replacing. Without the
    // entered check, a state replaced before its first update would get an exit without an enter.
    if (fading.entered && (!Notify(layer, fading, Hook::Exit) || m_generation != generation)) {
        return;
    }
    if (left.entered) {
        Notify(layer, left, Hook::Exit);
    }
}

void Animator::Update() {
    Update(Manager().Loop().DeltaTime());
}

void Animator::Update(float seconds) {
    // While inactive, time stands still and no trigger is consumed; playback later resumes where
    // it stopped.
    if (!m_controller || !IsActiveAndEnabled()) {
        return;
    }
    if (m_bindingsDirty) {
        BindClips();
    }
    // Numbers the updates so that UpdateLayer can tell a state entered in this one from a state
    // entered earlier.
    const uint64_t update = ++m_updates;
    for (size_t i = 0; i < m_layers.size(); ++i) {
        if (!UpdateLayer(i, seconds, update)) {
            return;  // a hook gave the animator another controller; the next update starts afresh
        }
    }
    ApplyPose();
}

// Returns false when a hook or listener replaced the controller, which ends the whole update
// without a pose.
bool Animator::UpdateLayer(size_t index, float seconds, uint64_t update) {
    const uint64_t generation = m_generation;
    // 1. A due enter (default state, Play).
    if (m_layers[index].current.state && !m_layers[index].current.entered) {
        // Marked before the hook runs, so that a Play called from inside it finds the state
        // entered and sends it an exit.
        m_layers[index].current.entered = true;
        m_layers[index].current.enteredInUpdate = update;
        if (!Notify(index, m_layers[index].current, Hook::Enter)) {
            return false;
        }
    }
    LayerPlayback& layer = m_layers[index];
    if (!layer.current.state) {
        return true;
    }
    // 2. Time and clip events.
    const double previousTime = layer.current.time;
    // Animator time: at speed 2, an update of 0.1 seconds is a step of 0.2. A negative speed plays
    // backwards.
    const float step = seconds * m_speed;
    if (!Advance(index, layer.current, step) || m_generation != generation) {
        return false;
    }
    if (layer.transition) {
        // The absolute value lets a cross-fade finish even when playing backwards. The fade
        // follows the animator's speed but not the speeds of the two states; at animator speed 0
        // it stands still.
        layer.transitionTime += std::abs(step);
        if (!Advance(index, layer.next, step) || m_generation != generation) {
            return false;
        }
    }
    // 3. Behaviour updates.
    for (Playback* playback : {&layer.current, &layer.next}) {
        // A state entered in this update has just had its enter hook, so its first update hook
        // comes in the next one.
        if (playback->state && playback->entered && playback->enteredInUpdate != update) {
            if (!Notify(index, *playback, Hook::Update)) {
                return false;
            }
        }
    }
    // 4. End of a cross-fade, or a new transition.
    LayerPlayback& now = m_layers[index];
    // No new transition is looked for during a cross-fade; triggers set meanwhile stay set and can
    // take effect once it is over.
    if (now.transition) {
        if (now.transitionTime >= now.transition->duration) {
            Playback left = now.current;
            // The incoming state keeps its time and entered flag, so it plays on without a jump or
            // a second enter hook.
            now.current = now.next;
            now.next = Playback{};
            now.transition = nullptr;
            return Notify(index, left, Hook::Exit);
        }
        return true;
    }
    if (const AnimatorTransition* transition = FindTransition(now, previousTime)) {
        // Before the transition starts, because its hooks may set the same trigger again for a
        // later transition, and that must not be cleared.
        ConsumeTriggers(*transition);
        StartTransition(index, *transition, update);
        return m_generation == generation;
    }
    return true;
}

// Moves a playback on by a step of animator seconds and raises the clip events passed on the way.
// Returns false if a listener replaced the controller, in which case the playback reference is no
// longer valid.
bool Animator::Advance(size_t layerIndex, Playback& playback, float seconds) {
    const AnimatorState& state = *playback.state;
    const float length = state.Length();
    const double from = playback.time;
    const bool fromIncluded = playback.eventsFromStart;
    playback.eventsFromStart = false;
    if (length > 0) {
        // Converts seconds to passes: a step of 0.1 in a state of length 0.5 at speed 1 adds 0.2.
        // Time never falls below 0 when playing backwards, and a state of length 0 does not move.
        playback.time = std::max(0.0, playback.time + static_cast<double>(seconds) * state.speed / length);
    }
    if (state.clip && !state.clip->events.empty() && EventClipEvent.HasListeners()) {
        const uint64_t generation = m_generation;
        FireClipEvents(layerIndex, playback, from, playback.time, fromIncluded);
        return m_generation == generation;
    }
    return true;
}

void Animator::FireClipEvents(size_t layerIndex, const Playback& playback, double from, double to,
                              bool fromIncluded) {
    const AnimationClip& clip = *playback.state->clip;
    // Nothing fires when playing backwards or standing still, except events exactly at the
    // starting point right after a start. The length check also keeps the division below valid.
    if (to < from || (to == from && !fromIncluded) || clip.length <= 0) {
        return;
    }
    // Each event at normalised position p fires for every pass k with from < p + k <= to (or
    // from <= ... right after a start). A clip that does not loop has one pass.
    struct Due {
        double at;
        const std::string* name;
    };
    std::vector<Due> due;
    // For a looping clip going from 0.9 to 2.3, passes 0 to 2 are tried; an event in the middle of
    // the clip lies at 0.5, 1.5 and 2.5, and only 1.5 fires.
    const int lastPass = playback.state->loop ? static_cast<int>(std::floor(to)) : 0;
    const int firstPass = playback.state->loop ? std::max(0, static_cast<int>(std::floor(from))) : 0;
    for (int pass = firstPass; pass <= lastPass && pass < firstPass + MAX_EVENT_PASSES; ++pass) {
        for (const auto& event : clip.events) {
            // Events placed outside the clip are moved to its start or end so that they still
            // fire.
            const double at = pass + std::clamp(static_cast<double>(event.time) / clip.length, 0.0, 1.0);
            // The lower bound is exclusive because an event exactly there was already raised by
            // the update that ended at that point.
            if ((at > from || (fromIncluded && at == from)) && at <= to) {
                due.push_back({at, &event.name});
            }
        }
    }
    // Puts events in time order whatever their order in the clip; those at the same time keep
    // their collected order.
    std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.at < b.at; });
    const std::string stateName = playback.state->name;
    const uint64_t generation = m_generation;
    for (const Due& event : due) {
        EventClipEvent.Raise(*event.name, static_cast<int>(layerIndex), stateName);
        // The remaining names point into clips of the old controller, so none of them may be read
        // any more.
        if (m_generation != generation) {
            return;
        }
    }
}

const AnimatorTransition* Animator::FindTransition(const LayerPlayback& layer, double previousTime) const {
    const AnimatorState* current = layer.current.state;
    // Transitions from any state first, then those of the current state, each in authored order.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& transition : layer.layer->transitions) {
            const bool fromAny = transition.from.empty();
            if (fromAny != (pass == 0)) {
                continue;
            }
            if (!fromAny && transition.from != current->name) {
                continue;
            }
            // Without this, a transition from any state whose conditions stay true would restart
            // its own target again and again.
            if (fromAny && !transition.canTransitionToSelf && transition.to == current->name) {
                continue;
            }
            if (ExitTimeReached(transition, layer.current, previousTime) && ConditionsHold(transition)) {
                // Checked only for a transition that would otherwise be taken; the search then
                // goes on, so a later one can still be used.
                if (!layer.layer->FindState(transition.to)) {
                    Log::ErrorFormat("Animator on '{0}': transition to the unknown state '{1}' is skipped",
                                     Name(), transition.to);
                    continue;
                }
                return &transition;
            }
        }
    }
    return nullptr;
}

bool Animator::ExitTimeReached(const AnimatorTransition& transition, const Playback& playback,
                               double previousTime) const {
    if (!transition.hasExitTime) {
        return true;
    }
    const float exitTime = transition.exitTime;
    // With exit time 0.75, an update from 0.7 to 1.1 ends at fraction 0.1, which is below 0.75,
    // but floor(0.35) = 0 is greater than floor(-0.05) = -1, so the crossing is still noticed.
    if (playback.state->loop && exitTime < 1.0f) {
        // Once per pass: from the exit point to the end of the pass, or crossed during this update.
        return Fraction(playback.time) >= exitTime ||
               std::floor(playback.time - exitTime) > std::floor(previousTime - exitTime);
    }
    // Here the exit time counts passes from the start: 2.5 on a looping state means after two and
    // a half passes. A state that does not loop stays past its exit time, so the transition can
    // wait for its conditions.
    return playback.time >= exitTime;
}

// The transition's own trigger and all its conditions must hold together; with neither, the result
// is true and only the exit time decides.
bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
    if (!transition.trigger.empty() && !IsTriggerSet(transition.trigger)) {
        return false;
    }
    for (const auto& condition : transition.conditions) {
        const ParameterValue* parameter = FindParameter(condition.parameter);
        // An unknown parameter counts as 0, so IsFalse holds for it and Greater holds with a
        // negative threshold.
        const float value = parameter ? parameter->number : 0.0f;
        bool holds = false;
        switch (condition.mode) {
            case AnimatorConditionMode::Trigger:
                // Only this mode checks the parameter's kind; the others compare the stored
                // number.
                holds = parameter && parameter->kind == AnimatorParameterKind::Trigger && value != 0;
                break;
            case AnimatorConditionMode::IsTrue:
                holds = value != 0;
                break;
            case AnimatorConditionMode::IsFalse:
                holds = value == 0;
                break;
            case AnimatorConditionMode::Equals:
                holds = value == condition.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                holds = value != condition.threshold;
                break;
            case AnimatorConditionMode::Greater:
                holds = value > condition.threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = value < condition.threshold;
                break;
        }
        if (!holds) {
            return false;
        }
    }
    return true;
}

// Clears each trigger the chosen transition used, so that one SetTrigger causes one transition.
// Triggers it did not use stay set.
void Animator::ConsumeTriggers(const AnimatorTransition& transition) {
    if (!transition.trigger.empty()) {
        ResetTrigger(transition.trigger);
    }
    for (const auto& condition : transition.conditions) {
        if (condition.mode == AnimatorConditionMode::Trigger) {
            ResetTrigger(condition.parameter);
        }
    }
}

// Enters the target, as the layer's next state if the transition has a duration, otherwise in
// place of the current one. A hook may replace the controller here, so the caller has to check
// m_generation afterwards.
void Animator::StartTransition(size_t layerIndex, const AnimatorTransition& transition, uint64_t update) {
    LayerPlayback& layer = m_layers[layerIndex];
    const AnimatorState* target = layer.layer->FindState(transition.to);
    // Already marked as entered in this update, since the enter hook is called from here and must
    // not come again from UpdateLayer. The last flag lets an event exactly at the offset fire on
    // the first advance.
    Playback entered{target, transition.offset, true, update, true};
    // layer.transition is set only for a duration above 0, and ApplyPose relies on that when it
    // divides by the duration.
    if (transition.duration > 0) {
        layer.next = entered;
        layer.transition = &transition;
        layer.transitionTime = 0;
        Notify(layerIndex, layer.next, Hook::Enter);
        return;
    }
    const uint64_t generation = m_generation;
    // Copied before it is overwritten, as the exit hook needs the old state and its final time.
    Playback left = layer.current;
    layer.current = entered;
    if (!Notify(layerIndex, left, Hook::Exit) || m_generation != generation) {
        return;
    }
    // The exit may have jumped elsewhere with Play; then that state's enter is due instead.
    if (m_layers[layerIndex].current.state == target &&
        m_layers[layerIndex].current.enteredInUpdate == update) {
        Notify(layerIndex, m_layers[layerIndex].current, Hook::Enter);
    }
}

// ---- pose

void Animator::BindClips() {
    // Collects the clips of all states on all layers, not just the playing ones, so that a change
    // of state needs no new binding.
    m_bindingsDirty = false;
    std::vector<const AnimationClip*> clips;
    for (const auto& layer : m_layers) {
        for (const auto& state : layer.layer->states) {
            if (state.clip) {
                clips.push_back(state.clip.get());
            }
        }
    }
    m_bindings.Bind(Object(), clips, Name());
}

void Animator::ApplyPose() {
    if (m_bindings.SlotCount() == 0) {
        return;
    }
    for (const auto& layer : m_layers) {
        m_bindings.BeginLayer();
        float fade = 0;
        if (layer.transition) {
            // The share of the incoming state: 0.1 seconds into a fade of 0.25 gives 0.4, so the
            // current state is sampled with weight 0.6 and the next with 0.4.
            fade = std::clamp(layer.transitionTime / layer.transition->duration, 0.0f, 1.0f);
        }
        for (const Playback* playback : {&layer.current, &layer.next}) {
            const AnimatorState* state = playback->state;
            // A state without a clip adds nothing to the layer, though its share of the fade is
            // still withheld from the other state.
            if (!state || !state->clip) {
                continue;
            }
            const float weight = playback == &layer.current ? 1.0f - fade : fade;
            // At time 1.25 a looping clip of 0.5 seconds is sampled at 0.125 seconds, while one
            // that does not loop holds its last frame at 0.5.
            const double pass = state->loop ? Fraction(playback->time) : std::min(playback->time, 1.0);
            m_bindings.Sample(*state->clip, static_cast<float>(pass * state->clip->length), weight);
        }
        // The layer weight applies to the blended result of both states, separately from their
        // fade weights.
        m_bindings.EndLayer(layer.weight);
    }
    // Written once, after every layer has been sampled.
    m_bindings.Apply();
}

// The controller is an AnimatorController asset: {"m_controller": {"$asset": "<key>"}}.
void Animator::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<Animator>("Tidora.Animation.Animator", "Tidora.Animation")
        .Property(
            "m_controller",
            [](const Animator& animator) {
                return AssetRef<AnimatorController>{{}, animator.m_controller};
            },
            [](Animator& animator, AssetRef<AnimatorController> controller) {
                // An asset reference without a value leaves the present controller and its
                // playback as they are.
                if (controller.value) {
                    animator.SetController(std::move(controller.value));
                }
            })
        .Property("m_speed", &Animator::Speed, &Animator::SetSpeed);
    // Has a continued animator take over playback through ContinueFrom, beyond the two properties
    // registered above.
    components.Add<Animator>(registry).ContinuesFrom(&Animator::ContinueFrom);
}

}  // namespace tidora
