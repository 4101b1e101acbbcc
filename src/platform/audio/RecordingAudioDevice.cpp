/*
 * Keeps a log of voices for tests: Play appends an entry, Change, Stop and Advance edit it in
 * place, and the queries read it back. Entries are not removed when a voice ends, so its id can
 * still be looked up afterwards.
 */
#include "platform/audio/RecordingAudioDevice.h"

#include <algorithm>

namespace tidora {

AudioVoiceId RecordingAudioDevice::Play(const std::shared_ptr<const AudioClip>& clip,
                                        const AudioVoiceSettings& settings) {
    if (!clip) {
        return 0;
    }
    // Ids count up from 1, so 0 stays free to mean no voice. The clip is non-null here, which
    // Advance relies on.
    m_voices.push_back({m_next, clip, settings, 0, true});
    return m_next++;
}

RecordingAudioDevice::Voice* RecordingAudioDevice::FindMutable(AudioVoiceId voice) {
    for (Voice& v : m_voices) {
        if (v.id == voice) {
            return &v;
        }
    }
    return nullptr;
}

const RecordingAudioDevice::Voice* RecordingAudioDevice::Find(AudioVoiceId voice) const {
    return const_cast<RecordingAudioDevice*>(this)->FindMutable(voice);
}

void RecordingAudioDevice::Change(AudioVoiceId voice, const AudioVoiceSettings& settings) {
    if (Voice* v = FindMutable(voice); v && v->playing) {
        v->settings = settings;
    }
}

void RecordingAudioDevice::Stop(AudioVoiceId voice) {
    if (Voice* v = FindMutable(voice)) {
        v->playing = false;
    }
}

bool RecordingAudioDevice::IsPlaying(AudioVoiceId voice) const {
    const Voice* v = Find(voice);
    return v && v->playing;
}

void RecordingAudioDevice::Advance(double seconds) {
    for (Voice& v : m_voices) {
        if (!v.playing) {
            continue;
        }
        // Pitch scales clip time: 2 wall seconds at pitch 1.5 play 3 seconds, which ends a 3
        // second clip unless it loops.
        v.played += seconds * v.settings.pitch;
        if (!v.settings.loop && v.played >= v.clip->Length()) {
            v.playing = false;
        }
    }
}

size_t RecordingAudioDevice::PlayingCount() const {
    return static_cast<size_t>(
        std::count_if(m_voices.begin(), m_voices.end(), [](const Voice& v) { return v.playing; }));
}

}  // namespace tidora
