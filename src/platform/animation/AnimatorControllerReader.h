#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/animation/AnimatorController.h"

namespace tidora {

class AnimationClipLibrary;

// Reads state machines from controller files:
//   {"parameters": [{"name": "show", "kind": "trigger"},
//                   {"name": "sublevels", "kind": "int", "default": 3}],      // kinds: trigger,
//    "layers": [{"name": "Base", "weight": 1, "defaultState": "default",       // bool, int, float
//                "states": [{"name": "default", "clip": "idle", "speed": 1, "loop": true,
//                            "length": 1, "behaviours": ["MenuState"]}],
//                "transitions": [{"from": "default", "to": "show", "trigger": "show",
//                                 "conditions": [{"parameter": "sublevels", "mode": ">", "value": 0}],
//                                 "hasExitTime": false, "exitTime": 1, "duration": 0.25, "offset": 0}],
//                "anyStateTransitions": [{"to": "reset", "trigger": "reset", "canTransitionToSelf": true}]}]}
// Condition modes: "trigger", "true", "false" (bools), "==", "!=" (ints), ">", "<" (ints, floats).
// A state's "length" only counts without a clip. Clips are looked up by name in `clips`.
//
// Errors are logged with the file and the JSON path, and the rest is read: an unknown clip
// leaves its state without one; a transition naming an unknown state or with a condition that
// cannot be read is left out whole (never taken without its condition); an unknown or missing
// default state falls back to the layer's first state. Text that is not JSON gives nothing.
class AnimatorControllerReader {
public:
    static std::shared_ptr<AnimatorController> FromString(std::string_view json,
                                                          const AnimationClipLibrary* clips,
                                                          const std::string& source = "<controller>");
    static std::shared_ptr<AnimatorController> FromFile(const std::string& path,
                                                        const AnimationClipLibrary* clips);
};

}  // namespace tidora
