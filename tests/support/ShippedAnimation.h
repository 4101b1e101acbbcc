#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/animation/AnimationClipLibrary.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorControllerReader.h"

namespace tidora::test {

// A state machine as shipped in the content folder ($TIDORA_ASSETS), with the clips it plays.
inline std::shared_ptr<const AnimatorController> ShippedController(const std::string& controllerFile,
                                                                   const std::string& clipsFile) {
    const char* env = std::getenv("TIDORA_ASSETS");
    const std::filesystem::path root = env ? env : "assets";
    AnimationClipLibrary clips;  // the controller keeps the clips it uses
    clips.LoadFromFile((root / clipsFile).string());
    return AnimatorControllerReader::FromFile((root / controllerFile).string(), &clips);
}

// The panel state machine that panels and widgets' animated parts play, read once.
inline std::shared_ptr<const AnimatorController> PanelController() {
    static const std::shared_ptr<const AnimatorController> controller =
        ShippedController("ui/animation/UIPanelAnimator.json", "ui/animation/UIPanelClips.json");
    return controller;
}

}  // namespace tidora::test
