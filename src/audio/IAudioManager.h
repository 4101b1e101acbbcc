#pragma once

#include <string_view>

namespace tidora {

// Plays the named sounds and music of the audio table, with the player's stored switches.
class IAudioManager {
public:
    virtual ~IAudioManager() = default;

    // Plays the effect once over whatever plays, unless the cooldown runs, CanPlay is off or the
    // name is empty or not in the table; `cooldown` > 0 then holds back every effect for that long.
    virtual void PlaySound(std::string_view soundName, float pitch = 1, float cooldown = 0) = 0;
    // Fades the running music out and the named one in over `fadeTime` seconds each; a name not in
    // the table fades the music out and plays nothing. Nothing while CanPlay is off.
    virtual void PlayMusic(std::string_view musicName, float fadeTime) = 0;

    // Stored switches: effects and music are heard when on.
    virtual bool IsSoundActive() const = 0;
    virtual void SetIsSoundActive(bool active) = 0;
    virtual bool IsMusicActive() const = 0;
    virtual void SetIsMusicActive(bool active) = 0;
    // The master switch for starting any effect or music (not stored).
    virtual bool CanPlay() const = 0;
    virtual void SetCanPlay(bool canPlay) = 0;

    void MuteSounds() { SetIsSoundActive(false); }
    void MuteMusic() { SetIsMusicActive(false); }
    void UnMuteSounds() { SetIsSoundActive(true); }
    void UnMuteMusic() { SetIsMusicActive(true); }
};

}  // namespace tidora
