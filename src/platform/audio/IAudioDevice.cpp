/*
 * Holds one current audio device for the whole process behind a get and set pair. With none set,
 * or after null is set, Current falls back to a silent device, so callers need no null check.
 */
#include "platform/audio/IAudioDevice.h"

namespace tidora {

namespace {

class SilentAudioDevice final : public IAudioDevice {
public:
    bool IsAvailable() const override { return false; }
    AudioVoiceId Play(const std::shared_ptr<const AudioClip>&, const AudioVoiceSettings&) override {
        return 0;
    }
    void Change(AudioVoiceId, const AudioVoiceSettings&) override {}
    void Stop(AudioVoiceId) override {}
    bool IsPlaying(AudioVoiceId) const override { return false; }
};

IAudioDevice*& CurrentSlot() {
    static IAudioDevice* current = nullptr;
    return current;
}

}  // namespace

IAudioDevice& IAudioDevice::Current() {
    static SilentAudioDevice silent;
    IAudioDevice* current = CurrentSlot();
    return current ? *current : silent;
}

// Stores the bare pointer without taking ownership: the device must outlive its time as the
// current one.
void IAudioDevice::SetCurrent(IAudioDevice* device) {
    CurrentSlot() = device;
}

}  // namespace tidora
