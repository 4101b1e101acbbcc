#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationBindings.h"
#include "platform/animation/AnimatorBehaviourRegistry.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorStateBehaviour.h"
#include "platform/reactive/Event.h"
#include "platform/scene/Component.h"

namespace tidora {

class ComponentTypes;
class TypeRegistry;

// Plays an AnimatorController on its object, advanced by the frame clock.
//
// One update (`Update(seconds)`, or the frame hook with the frame delta), layer by layer:
//   1. states whose enter is still due (the default state, a state started by Play) get it;
//   2. the playing states move on by seconds × Speed() × their speed; the clip events passed fire;
//   3. behaviours of states entered before this update get their update;
//   4. a running cross-fade that has reached its duration ends; otherwise the transitions are
//      checked and at most one is taken. So a trigger set during an enter is seen by the next
//      check, never inside the enter, and it is used up by exactly one transition;
//   5. after all layers, the clips' values are blended and written to the objects.
// `Update(0)` therefore checks transitions and applies the pose without moving time.
//
// Cross-fades: while a transition with a duration runs, IsInTransition is true, the current state
// is still the one being left and NextStateName names the target; both play and their values
// blend. The target's enter comes when the fade starts, the left state's exit when it ends.
// No transition is checked during a fade; parameters set meanwhile wait for the next check.
//
// Triggers stay set until a transition uses them or they are reset. A disabled animator (or one
// on an inactive object) keeps its states, time and parameters and does not move: neither the
// frame hook nor `Update` does anything until it is enabled again.
class Animator : public Component, public IUpdate {
public:
    // Makes the type and its fields known to content files.
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    // Resets every layer to its default state (entered on the next update) and every parameter to
    // its default, creating the states' named behaviours from `behaviours`. Without a registry the
    // named behaviours wait for CreateBehaviours (a module creates them from its own container).
    void SetController(std::shared_ptr<const AnimatorController> controller,
                       const AnimatorBehaviourRegistry* behaviours = nullptr);
    using BehaviourMaker = std::function<std::shared_ptr<AnimatorStateBehaviour>(std::string_view name)>;
    // Creates the behaviours the controller's states name, once per controller, and returns them;
    // a null result is skipped (the maker logs why).
    std::vector<std::shared_ptr<AnimatorStateBehaviour>> CreateBehaviours(const BehaviourMaker& make);
    // The controller's states name behaviours that have not been created yet.
    bool HasBehavioursToCreate() const;
    const AnimatorController* Controller() const { return m_controller.get(); }
    // Takes over the original's controller (with new behaviour instances from the same registry),
    // its states, times, running cross-fades, parameters and speed, so that a copy of an animated
    // object goes on from where the original is and then plays on its own.
    void ContinueFrom(const Animator& original);
    // Looks the clip targets up again, after the object's hierarchy has changed.
    void Rebind() { m_bindingsDirty = true; }

    // ---- parameters. A name the controller does not declare is created by its first setter
    // (a warning when the controller declares parameters at all); a setter of another kind than
    // the declared one is refused with a warning.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;

    // Playback speed of the whole machine (1 = authored speed).
    float Speed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }

    // ---- playback per layer (0 = the first). A layer out of range reads as empty.
    int LayerCount() const { return static_cast<int>(m_layers.size()); }
    float LayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);
    std::string CurrentStateName(int layer = 0) const;
    // Normalised time of the current state: 0 at its start, 1 after one pass; for a looping
    // state the whole part counts the passes done.
    float NormalizedTime(int layer = 0) const;
    // Seconds of one pass of the current state's clip (its length without a clip).
    float CurrentClipLength(int layer = 0) const;
    AnimatorStateInfo CurrentStateInfo(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;
    // The target of the running cross-fade, or empty.
    std::string NextStateName(int layer = 0) const;

    // Jumps to a state at a normalised time at once (a running cross-fade is dropped). The left
    // states get their exit now, the new one its enter on the next update. An unknown state is
    // logged and ignored.
    void Play(std::string_view state, float normalizedTime = 0.0f, int layer = 0);
    // One update by `seconds` (see above); 0 only checks transitions and applies the pose.
    void Update(float seconds);

    // ---- state behaviours
    // Adds an instance in code, to a state of a layer; false (logged) for an unknown state.
    bool AddBehaviour(std::string_view state, std::shared_ptr<AnimatorStateBehaviour> behaviour,
                      int layer = 0);
    std::vector<AnimatorStateBehaviour*> Behaviours() const;
    template <typename T>
    T* GetBehaviour() const {
        for (AnimatorStateBehaviour* behaviour : Behaviours()) {
            if (auto* found = dynamic_cast<T*>(behaviour)) {
                return found;
            }
        }
        return nullptr;
    }

    // A clip event passed by playback: its name, the layer and the state playing the clip.
    Event<const std::string&, int, const std::string&> EventClipEvent;

protected:
    void Update() override;

private:
    struct Playback {
        const AnimatorState* state = nullptr;
        double time = 0;  // normalised, whole part = passes; double so that long loops keep their precision
        bool entered = false;  // its behaviours have had their enter
        uint64_t enteredInUpdate = 0;
        bool eventsFromStart = true;  // the first move after a start includes the start time
    };
    struct LayerPlayback {
        const AnimatorLayer* layer = nullptr;
        float weight = 1;
        Playback current;
        Playback next;  // the target of a running cross-fade
        const AnimatorTransition* transition = nullptr;
        float transitionTime = 0;  // seconds into the cross-fade
        // Behaviour instances per state, by the state's index in the layer.
        std::vector<std::vector<std::shared_ptr<AnimatorStateBehaviour>>> behaviours;
    };
    struct ParameterValue {
        AnimatorParameterKind kind = AnimatorParameterKind::Trigger;
        float number = 0;  // bool: 0 or 1; int: a whole number; trigger: 1 when set
    };
    enum class Hook { Enter, Update, Exit };

    // False when `update` was abandoned because a hook replaced the controller.
    bool UpdateLayer(size_t index, float seconds, uint64_t update);
    bool Advance(size_t layerIndex, Playback& playback, float seconds);
    void FireClipEvents(size_t layerIndex, const Playback& playback, double from, double to,
                        bool fromIncluded);
    const AnimatorTransition* FindTransition(const LayerPlayback& layer, double previousTime) const;
    bool ConditionsHold(const AnimatorTransition& transition) const;
    void ConsumeTriggers(const AnimatorTransition& transition);
    bool ExitTimeReached(const AnimatorTransition& transition, const Playback& playback,
                         double previousTime) const;
    void StartTransition(size_t layerIndex, const AnimatorTransition& transition, uint64_t update);
    // Calls a hook on the behaviours of `playback`'s state; false when the controller changed.
    bool Notify(size_t layerIndex, const Playback& playback, Hook hook);
    AnimatorStateInfo InfoOf(const Playback& playback) const;
    void ApplyPose();
    void BindClips();
    ParameterValue* Parameter(std::string_view name, AnimatorParameterKind kind, bool create);
    const ParameterValue* FindParameter(std::string_view name) const;
    const LayerPlayback* LayerAt(int layer) const;

    std::shared_ptr<const AnimatorController> m_controller;
    const AnimatorBehaviourRegistry* m_behaviourRegistry = nullptr;
    std::vector<LayerPlayback> m_layers;
    std::map<std::string, ParameterValue, std::less<>> m_parameters;
    AnimationBindings m_bindings;
    bool m_bindingsDirty = true;
    float m_speed = 1;
    uint64_t m_updates = 0;
    uint64_t m_generation = 0;         // changes with each SetController, so hooks may replace it safely
    bool m_behavioursCreated = false;  // the controller's named behaviours have been made
};

}  // namespace tidora
