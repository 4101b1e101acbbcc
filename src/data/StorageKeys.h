#pragma once

// Every key the game uses in the preferences store, in one place so that keys never collide.
//
// JSON documents: one per data model, under the model's registered full class name
// (IPersistenceExtensions::GetDefaultSaveKey), plus one record under a fixed key.
// Single values: plain integers or strings, each owned by the system named beside it, which
// also owns the default.

namespace tidora::StorageKeys {

// ---- JSON documents -------------------------------------------------------------------------

// User, record UserModel.
inline constexpr const char* USER = "Modules.Core.Modules.Scripts.Model.User.User";
// GameDataModel, record GameData.
inline constexpr const char* GAME_DATA = "Modules.Core.Modules.Scripts.Model.GameData.GameDataModel";
// ResultScreenData, record ResultScreenDataModel.
inline constexpr const char* RESULT_SCREEN_DATA = "Orvel.ResultScreen.DataModel.ResultScreenData";
// The game-core data model; an empty record, stored as an empty JSON object.
inline constexpr const char* GAME_CORE_DATA = "Orvel.GameCore.Main.DataModel";
// The settings-panel data model; an empty record, stored as an empty JSON object.
inline constexpr const char* SETTINGS_PANEL_DATA = "Orvel.Modules.SettingsPanel.Model.DataModel";
// The acquisition-events controller's own record, stored under this fixed key.
inline constexpr const char* ANALYTICS_DATA = "AnalyticsData";

// ---- single values --------------------------------------------------------------------------

// Audio. Int, default 1: 1 = sound effects on.
inline constexpr const char* AUDIO_SOUND_ACTIVE = "AudioManager_IsSoundActive";
inline constexpr int AUDIO_SOUND_ACTIVE_DEFAULT = 1;
// Audio. Int, default 1: 1 = music on.
inline constexpr const char* AUDIO_MUSIC_ACTIVE = "AudioManager_IsMusicActive";
inline constexpr int AUDIO_MUSIC_ACTIVE_DEFAULT = 1;
// Rate-us prompt. Int, default 1: 1 = the prompt may still be shown.
inline constexpr const char* RATE_US_AVAILABLE = "is_rate_us_available";
inline constexpr int RATE_US_AVAILABLE_DEFAULT = 1;

// Level sequence, state of the half-random repeat order:
// string; int, default 0; int, default -1; int, default 0.
inline constexpr const char* HALF_RANDOM_ORDER_RLIK = "rrhlc.rlik";
inline constexpr const char* HALF_RANDOM_ORDER_RLLI = "rrhlc.rlli";
inline constexpr const char* HALF_RANDOM_ORDER_RLLL = "rrhlc.rlll";
inline constexpr const char* HALF_RANDOM_ORDER_RLPI = "rrhlc.rlpi";
// Level sequence, state of the unique-random repeat order (same kinds and defaults).
inline constexpr const char* UNIQUE_RANDOM_ORDER_RLIK = "rrulc.rlik";
inline constexpr const char* UNIQUE_RANDOM_ORDER_RLLI = "rrulc.rlli";
inline constexpr const char* UNIQUE_RANDOM_ORDER_RLLL = "rrulc.rlll";
inline constexpr const char* UNIQUE_RANDOM_ORDER_RLPI = "rrulc.rlpi";
inline constexpr int RANDOM_ORDER_RLLI_DEFAULT = 0;
inline constexpr int RANDOM_ORDER_RLLL_DEFAULT = -1;
inline constexpr int RANDOM_ORDER_RLPI_DEFAULT = 0;

// Ad manager. Int, default 0: non-zero = the player has no advertising.
inline constexpr const char* NO_ADS = "no_ads";
inline constexpr int NO_ADS_DEFAULT = 0;
// Tracking authorisation. Int, default 0: non-zero = the prompt was shown.
inline constexpr const char* IDFA_REQUEST_SHOWED = "IDFA_REQUEST_SHOWED";
inline constexpr int IDFA_REQUEST_SHOWED_DEFAULT = 0;

// Every key above, for checks that they stay distinct.
inline constexpr const char* ALL[] = {
    USER,
    GAME_DATA,
    RESULT_SCREEN_DATA,
    GAME_CORE_DATA,
    SETTINGS_PANEL_DATA,
    ANALYTICS_DATA,
    AUDIO_SOUND_ACTIVE,
    AUDIO_MUSIC_ACTIVE,
    RATE_US_AVAILABLE,
    HALF_RANDOM_ORDER_RLIK,
    HALF_RANDOM_ORDER_RLLI,
    HALF_RANDOM_ORDER_RLLL,
    HALF_RANDOM_ORDER_RLPI,
    UNIQUE_RANDOM_ORDER_RLIK,
    UNIQUE_RANDOM_ORDER_RLLI,
    UNIQUE_RANDOM_ORDER_RLLL,
    UNIQUE_RANDOM_ORDER_RLPI,
    NO_ADS,
    IDFA_REQUEST_SHOWED,
};

}  // namespace tidora::StorageKeys
