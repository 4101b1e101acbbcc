#pragma once

#include <memory>

#include "platform/animation/AnimationClipLibrary.h"
#include "platform/animation/AnimatorController.h"
#include "platform/content/AssetRef.h"

namespace tidora {

// An AnimationClips asset: a clip file (see AnimationClipLibrary).
template <>
struct ContentReader<AnimationClipLibrary> {
    static constexpr ContentKind KIND = ContentKind::AnimationClips;
    static std::shared_ptr<const AnimationClipLibrary> Read(const AssetFile& file);
};

// An AnimatorController asset: a controller file (see AnimatorControllerReader) whose states play
// clips of the AnimationClips assets it lists:
//   {"clips": [{"$asset": "<key>"}], "parameters": [...], "layers": [...]}
template <>
struct ContentReader<AnimatorController> {
    static constexpr ContentKind KIND = ContentKind::AnimatorController;
    static std::shared_ptr<const AnimatorController> Read(const AssetFile& file);
};

}  // namespace tidora
