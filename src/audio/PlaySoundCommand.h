#pragma once

#include "core/commands/AbstractCommand.h"
#include "platform/container/Factory.h"
#include "platform/scene/ObjectRef.h"

namespace tidora {

class AssetSystem;
class AudioSource;
class DependencyContainer;
struct AudioConfig;

// Loads an entry's sound (at once when it is loaded already), sets the source's pitch and plays
// the sound once over whatever plays, at the entry's volume. Succeeds once it plays; fails when
// the sound cannot be loaded or the source is gone by then.
class PlaySoundCommand : public AbstractCommand {
public:
    using Factory = ::tidora::Factory<PlaySoundCommand, AudioSource*, AudioConfig*, float>;

    // `config` must outlive the command (the audio table lives for the run).
    PlaySoundCommand(DependencyContainer& container, AudioSource* audioSource, AudioConfig* audioConfig,
                     float pitch);

    void Execute() override;

private:
    void Play();

    std::shared_ptr<AssetSystem> m_assets;
    ObjectRef<AudioSource> m_source;
    AudioConfig* m_config;
    float m_pitch;
};

}  // namespace tidora
