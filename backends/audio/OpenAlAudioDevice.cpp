/*
 * Plays clips as OpenAL voices and hands out ids that the other calls take. Play frees finished
 * voices, gets a buffer from the cache in m_buffers, starts a source on it and records source and
 * clip in m_voices; Change, Stop and IsPlaying look the id up there. A null m_context marks the
 * silent state, in which Play returns 0 and no voice exists. Source and buffer calls act on the
 * current context, so MakeCurrent comes before them.
 */
#include "backends/audio/OpenAlAudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#if !defined(__EMSCRIPTEN__)
#include <AL/alext.h>
#include <dlfcn.h>
#endif

#include <cstdlib>

#include "platform/audio/AudioClip.h"
#include "platform/log/Log.h"

namespace tidora {

namespace {

// Sources are a scarce resource on some devices; beyond this many voices new sounds are dropped.
constexpr size_t MAX_VOICES = 64;

#if defined(__EMSCRIPTEN__)
// A page's sound goes to the browser's audio context, which prints nothing of its own.
void QuietDeviceProbing() {}
#else
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// Looking for a sound card makes the sound libraries print their own errors; the game reports a
// missing device once, in its own log, so theirs are switched off (unless the user asked for them).
void QuietDeviceProbing() {
    // The final 0 keeps a level that the environment already sets. This has to happen before a
    // device is opened, while the library has yet to read it.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    if (void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL)) {
        if (auto setHandler =
                reinterpret_cast<int (*)(AlsaErrorHandler)>(dlsym(alsa, "snd_lib_error_set_handler"))) {
            setHandler(IgnoreAlsaError);
        }
    }
}
#endif

}  // namespace

OpenAlAudioDevice::OpenAlAudioDevice() {
    QuietDeviceProbing();
    m_device = alcOpenDevice(nullptr);
    if (m_device) {
        m_context = alcCreateContext(m_device, nullptr);
    }
    if (!m_context) {
        Log::Warning("Sound: no audio device could be opened; the game runs silent");
        if (m_device) {
            alcCloseDevice(m_device);
            m_device = nullptr;
        }
    }
}

#if defined(__EMSCRIPTEN__)
OpenAlAudioDevice::OpenAlAudioDevice(Loopback) : m_loopback(true) {
    Log::Warning("Sound: the browser's OpenAL has no loopback device");
}
#else
OpenAlAudioDevice::OpenAlAudioDevice(Loopback loopback) : m_loopback(true) {
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    if (!open || !(m_device = open(nullptr))) {
        Log::Warning("Sound: the OpenAL loopback device is not available");
        return;
    }
    // Pairs of attribute and value, ended by 0. Render depends on this format: stereo float means
    // two floats in its vector for each frame.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 loopback.sampleRate,
                                 0};
    m_context = alcCreateContext(m_device, attributes);
    if (!m_context) {
        Log::Warning("Sound: the OpenAL loopback device refused stereo float output");
        alcCloseDevice(m_device);
        m_device = nullptr;
    }
}
#endif

OpenAlAudioDevice::~OpenAlAudioDevice() {
    if (!m_context) {
        return;
    }
    MakeCurrent();
    // Sources go before buffers, because OpenAL refuses to delete a buffer that a source still
    // uses.
    for (auto& [id, voice] : m_voices) {
        alSourceStop(voice.source);
        alDeleteSources(1, &voice.source);
    }
    for (auto& [clip, buffer] : m_buffers) {
        alDeleteBuffers(1, &buffer.buffer);
    }
    // A context must not be current when it is destroyed, and the device can close only after its
    // contexts are gone.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(m_context);
    alcCloseDevice(m_device);
}

void OpenAlAudioDevice::MakeCurrent() const {
    if (alcGetCurrentContext() != m_context) {
        alcMakeContextCurrent(m_context);
    }
}

// Returns the cached buffer of a clip or uploads its samples; 0 means the upload failed. The
// context must be current.
unsigned OpenAlAudioDevice::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    // Drop the buffers of clips that are gone (no voice plays them any more).
    for (auto it = m_buffers.begin(); it != m_buffers.end();) {
        // The key is a bare address, which a new clip may reuse after the old one is freed.
        // Clearing expired entries before the lookup keeps such a clip from getting the old clip's
        // sound.
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.buffer);
            it = m_buffers.erase(it);
        } else {
            ++it;
        }
    }
    if (const auto found = m_buffers.find(clip.get()); found != m_buffers.end()) {
        return found->second.buffer;
    }
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, clip->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                 clip->Samples().data(), static_cast<ALsizei>(clip->Samples().size() * sizeof(int16_t)),
                 clip->SampleRate());
    if (alGetError() != AL_NO_ERROR) {
        Log::ErrorFormat("Sound: clip {0} could not be loaded into the device", clip->Name());
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    // Only a weak reference is kept here, so the cache does not prolong the clip's life; the
    // voices do that through their shared pointer.
    m_buffers[clip.get()] = {clip, buffer};
    return buffer;
}

void OpenAlAudioDevice::Apply(unsigned source, const AudioVoiceSettings& settings) const {
    alSourcef(source, AL_PITCH, settings.pitch);
    alSourcef(source, AL_GAIN, settings.volume);
    alSourcei(source, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
}

// Finished sources are found by polling, and only Play does it, so an ended voice keeps its source
// until the next Play or Stop. A looping voice does not reach AL_STOPPED by itself.
void OpenAlAudioDevice::ReleaseFinished() {
    for (auto it = m_voices.begin(); it != m_voices.end();) {
        ALint state = AL_STOPPED;
        alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED) {
            alDeleteSources(1, &it->second.source);
            it = m_voices.erase(it);
        } else {
            ++it;
        }
    }
}

AudioVoiceId OpenAlAudioDevice::Play(const std::shared_ptr<const AudioClip>& clip,
                                     const AudioVoiceSettings& settings) {
    if (!m_context || !clip || clip->Samples().empty()) {
        return 0;
    }
    MakeCurrent();
    // Runs before the limit is checked, so ended voices do not count, and before BufferFor, so
    // their sources have let go of buffers it may delete.
    ReleaseFinished();
    if (m_voices.size() >= MAX_VOICES) {
        Log::WarningFormat("Sound: {0} voices play already; {1} is dropped", MAX_VOICES, clip->Name());
        return 0;
    }
    const ALuint buffer = BufferFor(clip);
    if (buffer == 0) {
        return 0;
    }
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        return 0;
    }
    // Sounds of the game are not placed in space: they play at the listener.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0, 0, 0);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    Apply(source, settings);
    alSourcePlay(source);
    // Ids count up from 1, which leaves 0 free to mean that nothing was started.
    const AudioVoiceId id = m_next++;
    m_voices[id] = {source, clip};
    return id;
}

void OpenAlAudioDevice::Change(AudioVoiceId voice, const AudioVoiceSettings& settings) {
    const auto found = m_voices.find(voice);
    if (found != m_voices.end()) {
        MakeCurrent();
        Apply(found->second.source, settings);
    }
}

void OpenAlAudioDevice::Stop(AudioVoiceId voice) {
    const auto found = m_voices.find(voice);
    if (found != m_voices.end()) {
        MakeCurrent();
        alSourceStop(found->second.source);
        alDeleteSources(1, &found->second.source);
        m_voices.erase(found);
    }
}

// False for an unknown id and also for a voice that has ended but still waits in m_voices for
// ReleaseFinished.
bool OpenAlAudioDevice::IsPlaying(AudioVoiceId voice) const {
    const auto found = m_voices.find(voice);
    if (found == m_voices.end()) {
        return false;
    }
    MakeCurrent();
    ALint state = AL_STOPPED;
    alGetSourcei(found->second.source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_PAUSED || state == AL_INITIAL;
}

std::vector<float> OpenAlAudioDevice::Render(int frames) {
    // 512 frames give 1024 floats, and a negative count gives an empty vector. The zeros are
    // silence, returned as they are when there is nothing to render with.
    std::vector<float> samples(static_cast<size_t>(std::max(frames, 0)) * 2);
    if (!m_loopback || !m_context || frames <= 0) {
        return samples;
    }
#if !defined(__EMSCRIPTEN__)
    auto render =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(m_device, "alcRenderSamplesSOFT"));
    if (render) {
        MakeCurrent();
        render(m_device, samples.data(), frames);
    }
#endif
    return samples;
}

}  // namespace tidora
