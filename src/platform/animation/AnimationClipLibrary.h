#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/animation/AnimationClip.h"

namespace tidora {

// Clips by name, read from clip files, for controllers to refer to.
//
// A clip file holds one clip object or {"clips": [clip, ...]}. A clip:
//   {"name": "door_open", "length": 0.5,
//    "curves": [{"path": "Door", "property": "localEulerAngles.y", "interpolation": "linear",
//                "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 90}]}],
//    "events": [{"time": 0.5, "name": "opened"}]}
// Properties: localPosition.x|y|z, localEulerAngles.x|y|z (also rotation.x|y|z, degrees),
// localScale.x|y|z, active, color.r|g|b|a (of the colour named by "name", default "color") and
// float (named by "name"). Interpolation "linear" (default) or "constant", per curve, and per key
// for the segment after it. Without "length" a clip lasts until its last key or event.
// A curve or event that cannot be read is logged with the file and JSON path and left out; the
// rest of the clip is kept.
class AnimationClipLibrary {
public:
    // Replaces a clip of the same name.
    void Add(std::shared_ptr<const AnimationClip> clip);
    std::shared_ptr<const AnimationClip> Find(std::string_view name) const;
    size_t Count() const { return m_clips.size(); }
    // Adds every clip of `other` (replacing clips of the same names).
    void AddAll(const AnimationClipLibrary& other) {
        for (const auto& [name, clip] : other.m_clips) {
            m_clips[name] = clip;
        }
    }

    // Each returns the number of clips added; `source` names the text in the log.
    size_t LoadFromString(std::string_view json, const std::string& source = "<clips>");
    size_t LoadFromFile(const std::string& path);

private:
    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> m_clips;
};

}  // namespace tidora
