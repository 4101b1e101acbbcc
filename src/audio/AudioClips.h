#pragma once

#include <string_view>

namespace tidora {

// The two standard entries of the audio table, by position.
enum class AudioClips {
    MusicIngame = 0,
    SfxBtn = 1,
};

// The names the game asks the audio manager for; each is an entry of the shipped audio table.
namespace AudioClipNames {
inline constexpr std::string_view MUSIC_INGAME = "MusicIngame";
inline constexpr std::string_view SFX_BTN = "SfxBtn";
// For the play modes, the coin flight and the result screen as they are built.
inline constexpr std::string_view SFX_ITEM_LIFTED = "SfxItemLifted";
inline constexpr std::string_view SFX_ITEM_LANDED = "SfxItemLanded";
inline constexpr std::string_view SFX_ITEM_SENT_BACK = "SfxItemSentBack";
inline constexpr std::string_view SFX_CUP_FILLED = "SfxCupFilled";
inline constexpr std::string_view SFX_WIN = "SfxWin";
inline constexpr std::string_view SFX_COIN = "SfxCoin";
inline constexpr std::string_view SFX_PENDULUM_TICK = "SfxPendulumTick";
inline constexpr std::string_view SFX_ERROR = "SfxError";
inline constexpr std::string_view SFX_PANEL_POP_IN = "SfxPanelPopIn";
}  // namespace AudioClipNames

// The name of a standard entry.
constexpr std::string_view NameOf(AudioClips clip) {
    return clip == AudioClips::MusicIngame ? AudioClipNames::MUSIC_INGAME : AudioClipNames::SFX_BTN;
}

}  // namespace tidora
