#pragma once

// Names of the analytics events the game sends, with the target each is sent to.
namespace tidora::AnalyticsEventNames {

// ---- Default (AppMetrica and Amplitude) ----------------------------------------------------------
// Game flow, with the default parameters.
inline constexpr const char* GAME_START_LEVEL = "game_start_level";
inline constexpr const char* GAME_COMPLETE_LOAD = "game_complete_load";
inline constexpr const char* GAME_COMPLETE_LEVEL = "game_complete_level";
inline constexpr const char* GAME_FAIL_LEVEL = "game_fail_level";
inline constexpr const char* GAME_START_SUBLEVEL = "game_start_sublevel";
inline constexpr const char* GAME_COMPLETE_SUBLEVEL = "game_complete_sublevel";

// Result screen offers, with the default parameters.
inline constexpr const char* OFFER_SHOW_POPUP = "offer_show_popup";
inline constexpr const char* OFFER_ACCEPT_POPUP = "offer_accept_popup";
inline constexpr const char* OFFER_SKIP_POPUP = "offer_skip_popup";

// Ad outcomes, with the default parameters.
inline constexpr const char* AD_REWARDED_START = "ad_rewarded_start";
inline constexpr const char* AD_REWARDED_SHOW = "ad_rewarded_show";
inline constexpr const char* AD_REWARDED_CANCEL = "ad_rewarded_cancel";
inline constexpr const char* AD_REWARDED_FAIL = "ad_rewarded_fail";
inline constexpr const char* AD_INTERSTITIAL_START = "ad_interstitial_start";
inline constexpr const char* AD_INTERSTITIAL_SHOW = "ad_interstitial_show";
inline constexpr const char* AD_INTERSTITIAL_FAIL = "ad_interstitial_fail";
inline constexpr const char* AD_BANNER_FAIL = "ad_banner_fail";
// Ad revenue, without the default parameters.
inline constexpr const char* AD_IMPRESSION_SHOW_MAX = "ad_impression_show_max";

// Settings, review and tracking prompts, with the default parameters.
inline constexpr const char* GAME_SOUND_STATUS = "game_sound_status";
inline constexpr const char* REVIEW_WINDOW_REQUEST = "review_window_request";
inline constexpr const char* POPUP_IDFA_ALLOW = "popup_idfa_allow";
inline constexpr const char* POPUP_IDFA_DENY = "popup_idfa_deny";

// Consent events: the dialog type followed by one of these; without the default parameters.
inline constexpr const char* CONSENT_POPUP_SHOW_SUFFIX = "_popup_show";
inline constexpr const char* CONSENT_POPUP_ACCEPT_SUFFIX = "_popup_accept";
inline constexpr const char* CONSENT_POPUP_TERMS_SUFFIX = "_popup_terms";
inline constexpr const char* CONSENT_SETTINGS_SAVED_SUFFIX = "_settings_saved";

// Without the default parameters.
inline constexpr const char* AB_SEGMENT = "ab_segment";
inline constexpr const char* BI_INSTALL = "bi_install";

// ---- Firebase ------------------------------------------------------------------------------------
inline constexpr const char* MAX_AD_IMPRESSION = "max_ad_impression";

// ---- UA (Firebase and AppsFlyer), without the default parameters ---------------------------------
// {0} is a count or a level number (fill with Log::Format).
inline constexpr const char* SESSIONS_START_FORMAT = "sessions_start_{0}";
inline constexpr const char* DAY_1_SESSION = "day_1_session";
inline constexpr const char* DAY_1_RETENTION = "day_1_retention";
inline constexpr const char* AD_PERFORMED_INTER_FORMAT = "ad_performed_inter_{0}";
inline constexpr const char* LEVEL_FINISHED_FORMAT = "level_{0}_finished";

// ---- Amplitude -----------------------------------------------------------------------------------
inline constexpr const char* BI_INSTALL_ASO = "bi_install_aso";

// ---- AppMetrica, with the default parameters -----------------------------------------------------
inline constexpr const char* REMOTE_CONFIG_RECEIVED = "remote_config_received";
inline constexpr const char* REMOTE_CONFIG_APPLIED = "remote_config_applied";
inline constexpr const char* REMOTE_CONFIG_TIMEOUT = "remote_config_timeout";

// ---- All, with the default parameters (debug page) -----------------------------------------------
inline constexpr const char* TEST_EVENT = "test_event";

}  // namespace tidora::AnalyticsEventNames

// Names of the default parameters added to events that ask for them. A sender never gives one
// of its own parameters one of these names.
namespace tidora::AnalyticsParameterNames {

inline constexpr const char* SECS_IN_GAME = "secs_in_game";
inline constexpr const char* LEVEL_NUMBER = "level_number";
inline constexpr const char* SUBLEVEL_ID = "sublevel_id";
inline constexpr const char* COINS = "coins";
inline constexpr const char* SESSION_INHOUSE_ID = "session_inhouse_id";

}  // namespace tidora::AnalyticsParameterNames
