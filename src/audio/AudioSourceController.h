#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace tidora {

class AudioSource;
class ComponentTypes;
class DependencyContainer;
class TypeRegistry;
class User;

// Plays the two item sounds of a play mode on one source, each replacing what the source played,
// with a pitch the mode raises as it goes, and only while the player's sound is on.
//
// Content fields: "m_audioSource", "m_AddItemClip" and "m_RemoveItemClip" (sound assets).
class AudioSourceController : public Component {
public:
    static constexpr float MAX_PITCH = 3;

    // Makes the type and its fields known to content files.
    static void RegisterType(TypeRegistry& registry, ComponentTypes& components);

    void Inject(DependencyContainer& container);

    void PlaySoundAddItem(float pitch);
    void PlaySoundRemoveItem(float pitch);

    void SetAudioSource(AudioSource* source) { m_audioSource = ObjectRef<AudioSource>(source); }
    void SetClips(std::shared_ptr<const AudioClip> addItem, std::shared_ptr<const AudioClip> removeItem) {
        m_addItemClip = std::move(addItem);
        m_removeItemClip = std::move(removeItem);
    }

private:
    void Play(const std::shared_ptr<const AudioClip>& clip, float pitch);

    std::shared_ptr<User> m_user;
    ObjectRef<AudioSource> m_audioSource;
    std::shared_ptr<const AudioClip> m_addItemClip;
    std::shared_ptr<const AudioClip> m_removeItemClip;
};

}  // namespace tidora
