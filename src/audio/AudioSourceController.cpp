/*
 * Plays one of two clips on a single source, with both public calls going through Play. Play reads
 * the user's sound setting at each call and keeps the pitch within range before it starts the
 * source. Until there is a user with data and a source, calls do nothing.
 */
#include "audio/AudioSourceController.h"

#include <algorithm>
#include <cmath>

#include "data/user/User.h"
#include "platform/audio/AudioContent.h"
#include "platform/audio/AudioSource.h"
#include "platform/container/DependencyContainer.h"
#include "platform/content/ComponentTypes.h"
#include "platform/types/TypeBuilder.h"

namespace tidora {

namespace {

// The slowest a source plays; a pitch of 0 would hold the sound still rather than play it.
constexpr float MIN_PITCH = 1.0f / 16;

}  // namespace

void AudioSourceController::Inject(DependencyContainer& container) {
    m_user = container.TryResolve<User>();
}

void AudioSourceController::PlaySoundAddItem(float pitch) {
    Play(m_addItemClip, pitch);
}

void AudioSourceController::PlaySoundRemoveItem(float pitch) {
    Play(m_removeItemClip, pitch);
}

void AudioSourceController::Play(const std::shared_ptr<const AudioClip>& clip, float pitch) {
    AudioSource* source = m_audioSource.Get();
    // Turning the setting off holds back the next sound but does not stop one already playing.
    if (!m_user || !m_user->Data() || !m_user->Data()->SoundEnabled || source == nullptr) {
        return;
    }
    source->SetClip(clip);
    // A pitch of 0 becomes 0.0625 and 5 becomes 3. Infinity and NaN become 1; they are tested
    // first because NaN compares false with both bounds and would pass through the clamp
    // unchanged.
    source->SetPitch(std::isfinite(pitch) ? std::clamp(pitch, MIN_PITCH, MAX_PITCH) : 1.0f);
    source->Play();
}

void AudioSourceController::RegisterType(TypeRegistry& registry, ComponentTypes& components) {
    registry.Register<AudioSourceController>("Tidora.Audio.AudioSourceController", "Tidora.Audio")
        .Property(
            "m_AddItemClip",
            [](const AudioSourceController& c) {
                return AssetRef<AudioClip>{{}, c.m_addItemClip};
            },
            [](AudioSourceController& c, AssetRef<AudioClip> clip) {
                // Only the clip is kept from the reference, which is why the getter above returns
                // one whose first part is empty.
                c.m_addItemClip = std::move(clip.value);
            })
        .Property(
            "m_RemoveItemClip",
            [](const AudioSourceController& c) {
                return AssetRef<AudioClip>{{}, c.m_removeItemClip};
            },
            [](AudioSourceController& c, AssetRef<AudioClip> clip) {
                c.m_removeItemClip = std::move(clip.value);
            });
    components.Add<AudioSourceController>(registry).Reference("m_audioSource",
                                                              &AudioSourceController::m_audioSource);
}

}  // namespace tidora
