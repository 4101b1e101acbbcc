/*
 * Reads animation clips from JSON and keeps them by name for lookup. A load passes from the
 * document to its clips, and from each clip to its curves, keys and events, with a path such as
 * "$.clips[0]" carried down so that errors name their place. Faults are contained at the smallest
 * level that still makes sense: a bad key or event is dropped alone, a bad curve leaves its clip
 * usable, and a clip without a name is rejected. Keys and events are sorted on reading, because
 * playback code relies on their time order.
 */
#include "platform/animation/AnimationClipLibrary.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/animation/AnimationJsonReader.h"

namespace tidora {
namespace {

using nlohmann::json;

struct PropertyName {
    const char* text;
    AnimatedProperty property;
};

// Several texts may map to one property: "rotation.x" and "localEulerAngles.x" drive the same
// angle. Matching is exact, including case.
constexpr PropertyName PROPERTY_NAMES[] = {
    {"localPosition.x", AnimatedProperty::LocalPositionX},
    {"localPosition.y", AnimatedProperty::LocalPositionY},
    {"localPosition.z", AnimatedProperty::LocalPositionZ},
    {"localEulerAngles.x", AnimatedProperty::LocalEulerX},
    {"localEulerAngles.y", AnimatedProperty::LocalEulerY},
    {"localEulerAngles.z", AnimatedProperty::LocalEulerZ},
    {"rotation.x", AnimatedProperty::LocalEulerX},
    {"rotation.y", AnimatedProperty::LocalEulerY},
    {"rotation.z", AnimatedProperty::LocalEulerZ},
    {"localScale.x", AnimatedProperty::LocalScaleX},
    {"localScale.y", AnimatedProperty::LocalScaleY},
    {"localScale.z", AnimatedProperty::LocalScaleZ},
    {"active", AnimatedProperty::Active},
    {"color.r", AnimatedProperty::ColorR},
    {"color.g", AnimatedProperty::ColorG},
    {"color.b", AnimatedProperty::ColorB},
    {"color.a", AnimatedProperty::ColorA},
    {"float", AnimatedProperty::Float},
};

std::optional<AnimatedProperty> ParseProperty(const std::string& text) {
    for (const auto& entry : PROPERTY_NAMES) {
        if (text == entry.text) {
            return entry.property;
        }
    }
    return std::nullopt;
}

std::optional<KeyInterpolation> ParseInterpolation(AnimationJsonReader& reader, const json& object,
                                                   const std::string& path, KeyInterpolation fallback) {
    const std::string text = reader.String(object, "interpolation", path);
    if (text.empty()) {
        // No text means the caller's default; an empty optional is kept for text that is present
        // but unknown.
        return fallback;
    }
    if (text == "linear") {
        return KeyInterpolation::Linear;
    }
    if (text == "constant") {
        return KeyInterpolation::Constant;
    }
    reader.Error(AnimationJsonReader::Member(path, "interpolation"), "unknown interpolation '" + text + "'");
    return std::nullopt;
}

std::optional<AnimationCurve> ReadCurve(AnimationJsonReader& reader, const json& object,
                                        const std::string& path) {
    if (!object.is_object()) {
        reader.Error(path, "expected a curve object");
        return std::nullopt;
    }
    AnimationCurve curve;
    curve.path = reader.String(object, "path", path);
    const std::string propertyText = reader.String(object, "property", path);
    const auto property = ParseProperty(propertyText);
    if (!property) {
        reader.Error(AnimationJsonReader::Member(path, "property"),
                     "unknown property '" + propertyText + "'");
        return std::nullopt;
    }
    curve.property = *property;
    // Depends on the four colour channels standing together in the enum, from ColorR to ColorA.
    if (curve.property >= AnimatedProperty::ColorR && curve.property <= AnimatedProperty::ColorA) {
        curve.propertyName = reader.String(object, "name", path, "color");
    } else if (curve.property == AnimatedProperty::Float) {
        curve.propertyName = reader.String(object, "name", path);
        if (curve.propertyName.empty()) {
            reader.Error(AnimationJsonReader::Member(path, "name"),
                         "a float curve needs the property's name");
            return std::nullopt;
        }
    }
    // Constant by nature: a flag has no in-between.
    const KeyInterpolation natural =
        curve.property == AnimatedProperty::Active ? KeyInterpolation::Constant : KeyInterpolation::Linear;
    const auto interpolation = ParseInterpolation(reader, object, path, natural);
    // An unknown interpolation on the curve itself rejects the whole curve, unlike one on a single
    // key.
    if (!interpolation) {
        return std::nullopt;
    }
    const json* keys = reader.Array(object, "keys", path);
    if (keys) {
        for (size_t i = 0; i < keys->size(); ++i) {
            const json& key = (*keys)[i];
            const std::string keyPath =
                AnimationJsonReader::Index(AnimationJsonReader::Member(path, "keys"), i);
            if (!key.is_object() || !key.contains("time") || !key.contains("value")) {
                reader.Error(keyPath, "expected {\"time\": ..., \"value\": ...}");
                // Only this key is lost; the curve survives as long as one other key is good.
                continue;
            }
            Keyframe frame;
            frame.time = reader.Number(key, "time", keyPath, 0);
            // Lets an "active" curve be written with true and false, stored as 1 and 0 to suit the
            // 0.5 threshold used when the flag is applied.
            frame.value = key["value"].is_boolean() ? (key["value"].get<bool>() ? 1.0f : 0.0f)
                                                    : reader.Number(key, "value", keyPath, 0);
            // A key without its own setting takes the curve's; an unknown one is reported and then
            // takes the curve's too.
            frame.interpolation =
                ParseInterpolation(reader, key, keyPath, *interpolation).value_or(*interpolation);
            curve.keys.push_back(frame);
        }
    }
    // Also reached when the key array is absent or all its entries were dropped. Callers may
    // therefore use front() and back() on a returned curve's keys.
    if (curve.keys.empty()) {
        reader.Error(path, "a curve needs at least one key");
        return std::nullopt;
    }
    // Evaluate finds its segment by binary search, which needs ascending times. Keys with equal
    // times stay in file order, so a jump written as two keys at one time keeps its direction.
    std::stable_sort(curve.keys.begin(), curve.keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    return curve;
}

std::shared_ptr<AnimationClip> ReadClip(AnimationJsonReader& reader, const json& object,
                                        const std::string& path) {
    if (!object.is_object()) {
        reader.Error(path, "expected a clip object");
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    clip->name = reader.String(object, "name", path);
    if (clip->name.empty()) {
        reader.Error(AnimationJsonReader::Member(path, "name"), "a clip needs a name");
        return nullptr;
    }
    // Collects the latest time of any accepted key or event, for use when the clip gives no
    // length. Starting at 0 means negative times never count.
    float end = 0;
    if (const json* curves = reader.Array(object, "curves", path)) {
        for (size_t i = 0; i < curves->size(); ++i) {
            if (auto curve =
                    ReadCurve(reader, (*curves)[i], AnimationJsonReader::Index(path + ".curves", i))) {
                // The last key is the latest one because ReadCurve has already sorted them.
                end = std::max(end, curve->keys.back().time);
                clip->curves.push_back(std::move(*curve));
            }
        }
    }
    if (const json* events = reader.Array(object, "events", path)) {
        for (size_t i = 0; i < events->size(); ++i) {
            const json& event = (*events)[i];
            const std::string eventPath = AnimationJsonReader::Index(path + ".events", i);
            const std::string name =
                event.is_object() ? reader.String(event, "name", eventPath) : std::string();
            // An entry that is not an object was given an empty name above, so it is reported and
            // dropped here as well.
            if (name.empty()) {
                reader.Error(eventPath, "an event needs a name");
                continue;
            }
            const float time = reader.Number(event, "time", eventPath, 0);
            end = std::max(end, time);
            clip->events.push_back({time, name});
        }
        std::stable_sort(
            clip->events.begin(), clip->events.end(),
            [](const AnimationEventKey& a, const AnimationEventKey& b) { return a.time < b.time; });
    }
    // With the last key at 0.8 and an event at 1.2 the fallback is 1.2. A clip whose only key is
    // at time 0 gets 1 second, so the length is never zero.
    const float fallbackLength = end > 0 ? end : 1.0f;
    clip->length = reader.Number(object, "length", path, fallbackLength);
    // The negated test also catches NaN, which a plain `<= 0` would let through.
    if (!(clip->length > 0)) {
        reader.Error(AnimationJsonReader::Member(path, "length"), "the length must be positive");
        clip->length = fallbackLength;
    }
    return clip;
}

}  // namespace

void AnimationClipLibrary::Add(std::shared_ptr<const AnimationClip> clip) {
    // A null clip is ignored. A clip with a name already in use replaces the earlier one in the
    // library.
    if (clip) {
        std::string name = clip->name;
        m_clips[std::move(name)] = std::move(clip);
    }
}

std::shared_ptr<const AnimationClip> AnimationClipLibrary::Find(std::string_view name) const {
    auto it = m_clips.find(name);
    return it == m_clips.end() ? nullptr : it->second;
}

// Returns the number of clips read, not of distinct names: two clips with the same name count as
// 2, though only the later one can be found afterwards.
size_t AnimationClipLibrary::LoadFromString(std::string_view text, const std::string& source) {
    AnimationJsonReader reader(source);
    const auto document = reader.Parse(text);
    if (!document) {
        return 0;
    }
    size_t added = 0;
    // The presence of "clips" alone decides the form. Such a document is never read as a single
    // clip, even when its list is unusable.
    if (document->contains("clips")) {
        if (const json* clips = reader.Array(*document, "clips", "$")) {
            for (size_t i = 0; i < clips->size(); ++i) {
                if (auto clip = ReadClip(reader, (*clips)[i], AnimationJsonReader::Index("$.clips", i))) {
                    Add(std::move(clip));
                    ++added;
                }
            }
        }
    } else if (auto clip = ReadClip(reader, *document, "$")) {
        // Without "clips" the root itself is the clip; a root that is not an object is reported by
        // ReadClip and adds nothing.
        Add(std::move(clip));
        ++added;
    }
    return added;
}

size_t AnimationClipLibrary::LoadFromFile(const std::string& path) {
    const auto text = AnimationJsonReader::ReadFile(path);
    // The path doubles as the source name given to the reader. A file that yields no text counts
    // as 0 clips.
    return text ? LoadFromString(*text, path) : 0;
}

}  // namespace tidora
