#pragma once

#include "core/commands/AbstractCommand.h"
#include "platform/container/Factory.h"
#include "platform/scene/ObjectRef.h"
#include "platform/time/FrameLoop.h"
#include "platform/time/Routine.h"

namespace tidora {

class AssetSystem;
class AudioClip;
class AudioSource;
class DependencyContainer;
struct AudioConfig;

// Changes the music on a source, frame by frame: the music that plays fades out over `fadeTime`
// seconds from its volume, the source stops, and the entry's sound fades in over `fadeTime` to the
// entry's volume. Without an entry the music only fades out. Succeeds when the change is over.
class ChangeMusicCommand : public AbstractCommand {
public:
    using Factory = ::tidora::Factory<ChangeMusicCommand, AudioSource*, AudioConfig*, float>;

    // `audioConfig` may be null; otherwise it must outlive the command.
    ChangeMusicCommand(DependencyContainer& container, AudioSource* audioSource, AudioConfig* audioConfig,
                       float fadeTime);
    ~ChangeMusicCommand() override;

    void Execute() override;
    // Stops the change where it is: the volume stays as the last frame left it.
    void Destroy();

private:
    void StartChange(std::shared_ptr<const AudioClip> clip);
    Routine Change(std::shared_ptr<const AudioClip> clip);

    std::shared_ptr<AssetSystem> m_assets;
    std::shared_ptr<FrameLoop> m_loop;
    ObjectRef<AudioSource> m_source;
    AudioConfig* m_config;
    float m_fadeTime;
    RoutineHandle m_routine;
    bool m_destroyed = false;
};

}  // namespace tidora
