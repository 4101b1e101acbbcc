// Animator files: a clip library and a state machine that plays its clips, as one input split at
// the first NUL byte (clips before it, the controller after). A controller that reads is played
// on an object for a few frames with every one of its parameters set.
#include <cstring>
#include <memory>

#include "FuzzSupport.h"
#include "platform/animation/AnimationClipLibrary.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerReader.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneManager.h"

using namespace tidora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    const std::string_view input = fuzz::Text(data, size);
    const size_t split = input.find('\0');
    const std::string_view clipsText = input.substr(0, split);
    const std::string_view controllerText =
        split == std::string_view::npos ? std::string_view() : input.substr(split + 1);

    AnimationClipLibrary clips;
    clips.LoadFromString(clipsText, "fuzz-clips.json");
    const std::shared_ptr<AnimatorController> controller =
        AnimatorControllerReader::FromString(controllerText, &clips, "fuzz-controller.json");
    if (!controller) {
        return 0;
    }
    Engine engine;
    SceneManager& scenes = engine.Scenes();
    FrameLoop& loop = engine.Loop();
    scenes.SetActiveScene(scenes.CreateScene("Fuzz"));
    SceneObject& object = scenes.CreateObject("Animated");
    object.CreateChild("Part").CreateChild("Inner");
    Animator& animator = object.AddComponent<Animator>();
    animator.SetController(controller);
    loop.RunFrames(2);
    for (const AnimatorParameter& parameter : controller->parameters) {
        animator.SetTrigger(parameter.name);
        animator.SetBool(parameter.name, true);
        animator.SetInteger(parameter.name, 1);
        animator.SetFloat(parameter.name, 0.5f);
        loop.RunFrames(2);
    }
    for (int layer = 0; layer < animator.LayerCount(); ++layer) {
        animator.CurrentStateInfo(layer);
        animator.Update(1.0f);
    }
    return 0;
}
