/*
 * Turns JSON text into an AnimatorController. FromFile loads the text and hands it to FromString,
 * which parses it and gives the document to a ControllerParser. Parameters are read first, then
 * layer by layer the states, the default state and the transitions, because each step looks names
 * up in what the earlier ones stored. A faulty entry is reported through the shared reader and
 * then left out or given a fallback, so one mistake does not stop the rest from loading. A null
 * result means that there was no text or no parsed document; a controller can come back even
 * though errors were reported.
 */
#include "platform/animation/AnimatorControllerReader.h"

#include <algorithm>
#include <optional>

#include "platform/animation/AnimationClipLibrary.h"
#include "platform/animation/AnimationJsonReader.h"

namespace tidora {
namespace {

using nlohmann::json;
using Reader = AnimationJsonReader;

// The match is exact and case-sensitive: "Bool" gives nullopt, which ReadParameters reports as an
// unknown kind.
std::optional<AnimatorParameterKind> ParseKind(const std::string& text) {
    if (text == "trigger")
        return AnimatorParameterKind::Trigger;
    if (text == "bool")
        return AnimatorParameterKind::Bool;
    if (text == "int")
        return AnimatorParameterKind::Int;
    if (text == "float")
        return AnimatorParameterKind::Float;
    return std::nullopt;
}

// Only these seven spellings exist; ">=" and "<=" give nullopt, and the condition using them is
// refused.
std::optional<AnimatorConditionMode> ParseMode(const std::string& text) {
    if (text == "trigger")
        return AnimatorConditionMode::Trigger;
    if (text == "true")
        return AnimatorConditionMode::IsTrue;
    if (text == "false")
        return AnimatorConditionMode::IsFalse;
    if (text == "==")
        return AnimatorConditionMode::Equals;
    if (text == "!=")
        return AnimatorConditionMode::NotEqual;
    if (text == ">")
        return AnimatorConditionMode::Greater;
    if (text == "<")
        return AnimatorConditionMode::Less;
    return std::nullopt;
}

// Which parameter kinds a condition mode can test.
bool ModeFits(AnimatorConditionMode mode, AnimatorParameterKind kind) {
    switch (mode) {
        case AnimatorConditionMode::Trigger:
            return kind == AnimatorParameterKind::Trigger;
        case AnimatorConditionMode::IsTrue:
        case AnimatorConditionMode::IsFalse:
            return kind == AnimatorParameterKind::Bool;
        case AnimatorConditionMode::Equals:
        case AnimatorConditionMode::NotEqual:
            return kind == AnimatorParameterKind::Int;
        // Greater and Less end here. Equality is limited to ints above, so a float can only be
        // compared by order.
        default:
            return kind == AnimatorParameterKind::Int || kind == AnimatorParameterKind::Float;
    }
}

// Serves one document: it borrows the reader and the clip library for the length of a Read and
// keeps no other state. The controller being built is passed from method to method, so that names
// can be checked against what it already holds.
class ControllerParser {
public:
    ControllerParser(Reader& reader, const AnimationClipLibrary* clips) : m_reader(reader), m_clips(clips) {}

    std::shared_ptr<AnimatorController> Read(const json& document) {
        auto controller = std::make_shared<AnimatorController>();
        // Must come before the layers: KindFits looks parameters up in the controller, and with
        // none stored yet it would accept a condition of any kind without a warning.
        ReadParameters(document, *controller);
        const json* layers = m_reader.Array(document, "layers", "$");
        if (!layers || layers->empty()) {
            m_reader.Error("$.layers", "a controller needs at least one layer");
            // The caller still gets a controller here, with its parameters but with a first layer
            // that has no states.
            return controller;
        }
        for (size_t i = 0; i < layers->size(); ++i) {
            AnimatorLayer layer;
            // A layer that cannot be read is still stored with its defaults, so entry i of the
            // file stays Layer(i) and later layers do not move down.
            ReadLayer((*layers)[i], Reader::Index("$.layers", i), *controller, layer);
            if (i == 0) {
                // The cast assigns the layer part alone, which leaves the parameters read above in
                // place. With three entries, the first becomes the controller itself and the other
                // two go to moreLayers, so LayerCount() is 3.
                static_cast<AnimatorLayer&>(*controller) = std::move(layer);
            } else {
                controller->moreLayers.push_back(std::move(layer));
            }
        }
        return controller;
    }

private:
    void ReadParameters(const json& document, AnimatorController& controller) {
        const json* parameters = m_reader.Array(document, "parameters", "$");
        if (!parameters) {
            return;
        }
        for (size_t i = 0; i < parameters->size(); ++i) {
            const json& entry = (*parameters)[i];
            const std::string path = Reader::Index("$.parameters", i);
            if (!entry.is_object()) {
                m_reader.Error(path, "expected a parameter object");
                continue;
            }
            AnimatorParameter parameter;
            parameter.name = m_reader.String(entry, "name", path);
            const std::string kindText = m_reader.String(entry, "kind", path);
            const auto kind = ParseKind(kindText);
            if (parameter.name.empty() || !kind) {
                m_reader.Error(path, parameter.name.empty() ? "a parameter needs a name"
                                                            : "unknown parameter kind '" + kindText + "'");
                continue;
            }
            // The first declaration wins; the second is dropped even when its kind is the same.
            if (controller.FindParameter(parameter.name)) {
                m_reader.Error(path, "the parameter '" + parameter.name + "' is declared twice");
                continue;
            }
            parameter.kind = *kind;
            // Every default is held as a float: a bool becomes 1 or 0, ints and floats share the
            // numeric read. A "default" given for a trigger is not read, since triggers start
            // unset.
            if (*kind == AnimatorParameterKind::Bool) {
                parameter.defaultValue = m_reader.Bool(entry, "default", path, false) ? 1.0f : 0.0f;
            } else if (*kind != AnimatorParameterKind::Trigger) {
                parameter.defaultValue = m_reader.Number(entry, "default", path, 0);
            }
            controller.parameters.push_back(std::move(parameter));
        }
    }

    void ReadLayer(const json& object, const std::string& path, const AnimatorController& controller,
                   AnimatorLayer& layer) {
        if (!object.is_object()) {
            m_reader.Error(path, "expected a layer object");
            return;
        }
        layer.name = m_reader.String(object, "name", path, layer.name);
        // Weights outside 0 to 1 are limited without a message: 1.5 becomes 1 and -0.2 becomes 0.
        layer.weight = std::clamp(m_reader.Number(object, "weight", path, 1.0f), 0.0f, 1.0f);
        // States come before the default state and the transitions, since both are checked with
        // FindState against this list.
        if (const json* states = m_reader.Array(object, "states", path)) {
            for (size_t i = 0; i < states->size(); ++i) {
                ReadState((*states)[i], Reader::Index(path + ".states", i), layer);
            }
        }
        layer.defaultState = m_reader.String(object, "defaultState", path);
        // Stored states never have an empty name, so an empty default state fails this test as
        // well and falls back to the first state. A default naming a state that was refused above
        // ends the same way.
        if (!layer.FindState(layer.defaultState) && !layer.states.empty()) {
            m_reader.Error(Reader::Member(path, "defaultState"), "no state '" + layer.defaultState +
                                                                     "'; the first state '" +
                                                                     layer.states.front().name + "' is used");
            layer.defaultState = layer.states.front().name;
        } else if (layer.states.empty()) {
            m_reader.Error(Reader::Member(path, "states"), "a layer needs at least one state");
        }
        // Both lists go into the one transitions vector, where an empty `from` tells them apart.
        // File order is kept within each list, and it matters because the first transition that
        // holds is taken.
        for (const char* key : {"transitions", "anyStateTransitions"}) {
            const bool fromAny = std::string_view(key) == "anyStateTransitions";
            if (const json* transitions = m_reader.Array(object, key, path)) {
                for (size_t i = 0; i < transitions->size(); ++i) {
                    ReadTransition((*transitions)[i], Reader::Index(Reader::Member(path, key), i), fromAny,
                                   controller, layer);
                }
            }
        }
    }

    // Adds the state only when its name is present and new in this layer. A refused state is
    // missing from the later lookups, so transitions that name it are left out too, each with its
    // own error.
    void ReadState(const json& object, const std::string& path, AnimatorLayer& layer) {
        if (!object.is_object()) {
            m_reader.Error(path, "expected a state object");
            return;
        }
        AnimatorState state;
        state.name = m_reader.String(object, "name", path);
        if (state.name.empty() || layer.FindState(state.name)) {
            m_reader.Error(path, state.name.empty() ? "a state needs a name"
                                                    : "the state '" + state.name + "' is declared twice");
            return;
        }
        state.speed = m_reader.Number(object, "speed", path, 1.0f);
        state.loop = m_reader.Bool(object, "loop", path, false);
        state.length = m_reader.Number(object, "length", path, 1.0f);
        // Zero is accepted; a negative length is replaced by 1 second and the state is kept.
        if (state.length < 0) {
            m_reader.Error(Reader::Member(path, "length"), "the length cannot be negative");
            state.length = 1.0f;
        }
        const std::string clipName = m_reader.String(object, "clip", path);
        if (!clipName.empty()) {
            // Without a library every clip name counts as unknown. The state survives with a null
            // clip, and Length() then gives `length` instead of the clip's length.
            state.clip = m_clips ? m_clips->Find(clipName) : nullptr;
            if (!state.clip) {
                m_reader.Error(Reader::Member(path, "clip"), "unknown clip '" + clipName + "'");
            }
        }
        if (const json* behaviours = m_reader.Array(object, "behaviours", path)) {
            for (size_t i = 0; i < behaviours->size(); ++i) {
                // An entry that is not a string is skipped alone, the others stay in order. The
                // names are not checked here; they are resolved when an animator creates its
                // behaviours.
                if ((*behaviours)[i].is_string()) {
                    state.behaviours.push_back((*behaviours)[i].get<std::string>());
                } else {
                    m_reader.Error(Reader::Index(path + ".behaviours", i), "expected a behaviour name");
                }
            }
        }
        layer.states.push_back(std::move(state));
    }

    void ReadTransition(const json& object, const std::string& path, bool fromAny,
                        const AnimatorController& controller, AnimatorLayer& layer) {
        if (!object.is_object()) {
            m_reader.Error(path, "expected a transition object");
            return;
        }
        AnimatorTransition transition;
        // For a transition from any state `from` stays empty, which is its mark, and a "from" key
        // in the object is not read. Otherwise the name must be that of a state, so an ordinary
        // transition cannot turn into one from any state by a missing name.
        if (!fromAny) {
            transition.from = m_reader.String(object, "from", path);
            if (!layer.FindState(transition.from)) {
                m_reader.Error(Reader::Member(path, "from"),
                               "unknown state '" + transition.from + "'; the transition is left out");
                return;
            }
        }
        transition.to = m_reader.String(object, "to", path);
        if (!layer.FindState(transition.to)) {
            m_reader.Error(Reader::Member(path, "to"),
                           "unknown state '" + transition.to + "'; the transition is left out");
            return;
        }
        transition.trigger = m_reader.String(object, "trigger", path);
        // The trigger is optional, so an empty one skips the check. A name declared as a bool, int
        // or float is an error and drops the transition.
        if (!transition.trigger.empty() && !KindFits(transition.trigger, AnimatorConditionMode::Trigger,
                                                     controller, Reader::Member(path, "trigger"))) {
            return;
        }
        if (const json* conditions = m_reader.Array(object, "conditions", path)) {
            for (size_t i = 0; i < conditions->size(); ++i) {
                auto condition =
                    ReadCondition((*conditions)[i], Reader::Index(path + ".conditions", i), controller);
                // One bad condition drops the whole transition. Keeping the others would let it be
                // taken in cases the file meant to exclude. ReadCondition has already reported the
                // cause; this message adds the consequence.
                if (!condition) {
                    m_reader.Error(path, "the transition is left out");
                    return;
                }
                transition.conditions.push_back(std::move(*condition));
            }
        }
        transition.hasExitTime = m_reader.Bool(object, "hasExitTime", path, false);
        transition.exitTime = m_reader.Number(object, "exitTime", path, 1.0f);
        // Negative durations and offsets become 0, meaning no cross-fade and a start at the
        // beginning of the target. The exit time above is taken as written, so 2.5 on a looping
        // state means halfway through the third pass.
        transition.duration = std::max(0.0f, m_reader.Number(object, "duration", path, 0.0f));
        transition.offset = std::max(0.0f, m_reader.Number(object, "offset", path, 0.0f));
        transition.canTransitionToSelf = m_reader.Bool(object, "canTransitionToSelf", path, false);
        // Only a warning: the transition is kept, as passing straight through a state can be
        // intended.
        if (!transition.hasExitTime && transition.trigger.empty() && transition.conditions.empty()) {
            m_reader.Warning(path, "a transition without exit time or conditions is taken at once");
        }
        layer.transitions.push_back(std::move(transition));
    }

    // Gives nullopt after reporting the error, and the caller then gives up the transition.
    std::optional<AnimatorCondition> ReadCondition(const json& object, const std::string& path,
                                                   const AnimatorController& controller) {
        if (!object.is_object()) {
            m_reader.Error(path, "expected a condition object");
            return std::nullopt;
        }
        AnimatorCondition condition;
        condition.parameter = m_reader.String(object, "parameter", path);
        const std::string modeText = m_reader.String(object, "mode", path);
        const auto mode = ParseMode(modeText);
        if (condition.parameter.empty() || !mode) {
            m_reader.Error(path, condition.parameter.empty() ? "a condition needs a parameter"
                                                             : "unknown condition mode '" + modeText + "'");
            return std::nullopt;
        }
        condition.mode = *mode;
        // The comparing modes need a number. Without this check a forgotten "value" would silently
        // become a comparison with 0.
        const bool needsValue = *mode != AnimatorConditionMode::Trigger &&
                                *mode != AnimatorConditionMode::IsTrue &&
                                *mode != AnimatorConditionMode::IsFalse;
        if (needsValue && !object.contains("value")) {
            m_reader.Error(path, "the condition '" + modeText + "' needs a value");
            return std::nullopt;
        }
        condition.threshold = m_reader.Number(object, "value", path, 0);
        // Comes after the checks for a name and a mode, as it needs both. For example, "==" on a
        // float parameter is refused here.
        if (!KindFits(condition.parameter, *mode, controller, path)) {
            return std::nullopt;
        }
        return condition;
    }

    // A declared parameter must be of a kind the mode can test; an undeclared one is accepted
    // (code may set it) with a warning when the file declares parameters at all.
    bool KindFits(const std::string& name, AnimatorConditionMode mode, const AnimatorController& controller,
                  const std::string& path) {
        const AnimatorParameter* parameter = controller.FindParameter(name);
        if (!parameter) {
            if (!controller.parameters.empty()) {
                m_reader.Warning(path, "the parameter '" + name + "' is not declared");
            }
            return true;
        }
        if (!ModeFits(mode, parameter->kind)) {
            m_reader.Error(path, "the parameter '" + name + "' cannot be tested this way");
            return false;
        }
        return true;
    }

    // A reference, so the reader must outlive the parser; FromString keeps both within one call.
    Reader& m_reader;
    // May be null, in which case states can only be timed by their `length`.
    const AnimationClipLibrary* m_clips;
};

}  // namespace

// Null is returned only when parsing gives no document. Errors found later are reported through
// the reader, so a non-null result does not mean that the whole file was accepted.
std::shared_ptr<AnimatorController> AnimatorControllerReader::FromString(std::string_view json,
                                                                         const AnimationClipLibrary* clips,
                                                                         const std::string& source) {
    Reader reader(source);
    const auto document = reader.Parse(json);
    if (!document) {
        return nullptr;
    }
    return ControllerParser(reader, clips).Read(*document);
}

// Gives null when the file yields no text; otherwise the path is passed on as the source.
std::shared_ptr<AnimatorController> AnimatorControllerReader::FromFile(const std::string& path,
                                                                       const AnimationClipLibrary* clips) {
    const auto text = AnimationJsonReader::ReadFile(path);
    return text ? FromString(*text, clips, path) : nullptr;
}

}  // namespace tidora
