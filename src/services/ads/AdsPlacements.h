#pragma once

// Where in the game an ad is asked for; the name travels into the ad analytics events.
namespace tidora::AdsPlacements {

// Rewarded videos.
inline constexpr const char* REWARDED_STICKER = "sticker";
inline constexpr const char* REWARDED_LEVEL_REVIVE = "level_revive";
inline constexpr const char* REWARDED_RESULT_SCREEN_MULTI_COINS = "result_screen_multi_coins";
inline constexpr const char* REWARDED_WIN_SCREEN = "win_screen";

// Interstitials.
inline constexpr const char* INTERSTITIAL_WIN_SCREEN = "win_screen";
inline constexpr const char* INTERSTITIAL_CUP_FINISHED = "cup_finished";
inline constexpr const char* INTERSTITIAL_RESTART_LEVEL = "restart_level";

}  // namespace tidora::AdsPlacements

namespace tidora::AdsErrorCodes {

// Given to a rewarded request's error callback when nothing could be shown (refused, or nothing
// loaded). Other codes are the ad network's own error names.
inline constexpr const char* NOTHING_SHOWN = "-1";

}  // namespace tidora::AdsErrorCodes
