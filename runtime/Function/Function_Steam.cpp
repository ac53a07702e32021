// The store built-ins (steam_*). Each first asks whether the store client
// started and otherwise gives its not-available result without reading its
// arguments: -1 as a rule, the empty string for texts, the int64 -1 for ids,
// 0 for steam_initialised and the overlay openers, nothing for the resets
// and the item update start. The game runs without the store.
#include "runtime/Function/Function_Steam.h"

#include <string>

#include "runtime/Base/Value.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/DataStructures/DsMap.h"
#include "runtime/IO/AsyncRequests.h"
#include "runtime/Steam/SteamClient.h"
#include "runtime/Steam/SteamRemoteStorage.h"
#include "runtime/Steam/SteamUserStats.h"

namespace {

#define STEAM_BUILTIN(name)                                                                     \
  void name([[maybe_unused]] ScriptValue& result, [[maybe_unused]] CInstance* self,            \
            [[maybe_unused]] CInstance* other, [[maybe_unused]] int32_t argc, [[maybe_unused]] \
            ScriptValue* args)

// The overlay pages of the overlay types 0 to 5.
constexpr const char* kOverlayPages[] = {"Friends", "Community", "Players", "Settings", "OfficialGameGroup",
                                         "Achievements"};

// Gives the not-available result and answers false when the client did not
// start.
bool Started(ScriptValue& result, double notAvailable) {
  if (Steam_IsInitialised()) return true;
  AssignValueReal(result, notAvailable);
  return false;
}
bool StartedText(ScriptValue& result) {
  if (Steam_IsInitialised()) return true;
  AssignValueString(result, "");
  return false;
}
bool StartedId(ScriptValue& result) {
  if (Steam_IsInitialised()) return true;
  AssignValueInt64(result, -1);
  return false;
}

void Answer(ScriptValue& result, double value) { AssignValueReal(result, value); }

// ---------------------------------------------------------------------------
// Client, user and overlay

STEAM_BUILTIN(F_SteamInitialised) { Answer(result, Steam_IsInitialised() ? 1.0 : 0.0); }
STEAM_BUILTIN(F_SteamGetAppId) {
  if (Started(result, -1)) Answer(result, double(Steam_AppId()));
}
STEAM_BUILTIN(F_SteamGetUserSteamId) {
  if (StartedId(result)) AssignValueInt64(result, int64_t(Steam_GetUserSteamID()));
}
STEAM_BUILTIN(F_SteamGetUserAccountId) {
  if (Started(result, -1)) Answer(result, double(uint32_t(Steam_GetUserSteamID())));
}
STEAM_BUILTIN(F_SteamIsUserLoggedOn) {
  if (Started(result, -1)) Answer(result, Steam().user != nullptr && Steam().user->BLoggedOn() ? 1.0 : 0.0);
}
STEAM_BUILTIN(F_SteamGetPersonaName) {
  if (!StartedText(result)) return;
  AssignValueString(result, Steam().friends != nullptr ? Steam().friends->GetPersonaName() : "Unknown");
}
STEAM_BUILTIN(F_SteamCurrentGameLanguage) {
  if (StartedText(result)) AssignValueString(result, Steam().apps != nullptr ? Steam().apps->GetCurrentGameLanguage() : "");
}
STEAM_BUILTIN(F_SteamAvailableLanguages) {
  if (StartedText(result)) {
    AssignValueString(result, Steam().apps != nullptr ? Steam().apps->GetAvailableGameLanguages() : "");
  }
}
STEAM_BUILTIN(F_SteamIsOverlayEnabled) {
  if (Started(result, -1)) Answer(result, Steam().utils != nullptr && Steam().utils->IsOverlayEnabled() ? 1.0 : 0.0);
}
STEAM_BUILTIN(F_SteamIsOverlayActivated) {
  if (Started(result, -1)) Answer(result, Steam_OverlayActive() ? 1.0 : 0.0);
}
// The overlay type is read before the check, so a wrong kind is reported
// with or without a client.
STEAM_BUILTIN(F_SteamActivateOverlay) {
  const int32_t type = KVGI32(args, 0);
  if (!Started(result, -1)) return;
  if (type < 0 || type > 5 || Steam().friends == nullptr) return Answer(result, 0.0);
  Steam().friends->ActivateGameOverlay(kOverlayPages[type]);
  Answer(result, 1.0);
}
STEAM_BUILTIN(F_SteamActivateOverlayBrowser) {
  if (!Started(result, 0)) return;
  if (Steam().friends != nullptr) Steam().friends->ActivateGameOverlayToWebPage(KVGS(args, 0));
  Answer(result, 1.0);
}
STEAM_BUILTIN(F_SteamActivateOverlayStore) {
  if (!Started(result, 0)) return;
  if (Steam().friends != nullptr) Steam().friends->ActivateGameOverlayToStore(AppId_t(KVGI32(args, 0)), 0);
  Answer(result, 1.0);
}
STEAM_BUILTIN(F_SteamActivateOverlayUser) {
  if (!Started(result, 0)) return;
  const char* page = KVGS(args, 0);
  const int64_t user = KVGI64(args, 1);
  if (Steam().friends != nullptr) Steam().friends->ActivateGameOverlayToUser(page, uint64_t(user));
  Answer(result, 1.0);
}

// A name the client knows is posted at once; otherwise the client fetches
// it and nothing further is posted for the id.
STEAM_BUILTIN(F_SteamGetUserPersonaName) {
  if (!Started(result, 0)) return;
  const int64_t user = KVGI64(args, 0);
  ISteamFriends* friends = Steam().friends;
  const int32_t id = TakeAsyncRequestId();
  Answer(result, double(id));
  if (friends == nullptr || friends->RequestUserInformation(uint64_t(user), true)) return;
  const int32_t map = CreateDsMapDirect();
  CDS_Map* made = FindDsMap(map);
  made->AddKeyValue("id", double(id), nullptr);
  made->AddKeyValue("event_type", 0, "user_persona_name");
  made->AddKeyValue("persona_name", 0, friends->GetFriendPersonaName(uint64_t(user)));
  ScriptValue key = MakeUndefinedValue();
  AssignValueString(key, "steamid");
  made->Add(key, MakeInt64Value(user));
  FreeValue(key);
  PostAsyncEvent(map, kAsyncEventStore);
}

// ---------------------------------------------------------------------------
// Statistics and achievements

STEAM_BUILTIN(F_SteamStatsReady) {
  if (Started(result, -1)) Answer(result, Steam_StatsReady() ? 1.0 : 0.0);
}
STEAM_BUILTIN(F_SteamGetAchievement) {
  if (Started(result, -1)) Answer(result, Steam_GetAchievement(KVGS(args, 0)));
}
STEAM_BUILTIN(F_SteamSetAchievement) {
  if (Started(result, -1)) Answer(result, Steam_SetAchievement(KVGS(args, 0)));
}
STEAM_BUILTIN(F_SteamClearAchievement) {
  if (Started(result, -1)) Answer(result, Steam_ClearAchievement(KVGS(args, 0)));
}
STEAM_BUILTIN(F_SteamGetStatInt) {
  if (Started(result, -1)) Answer(result, Steam_GetStatInt(KVGS(args, 0)));
}
STEAM_BUILTIN(F_SteamGetStatFloat) {
  if (Started(result, -1)) Answer(result, Steam_GetStatFloat(KVGS(args, 0)));
}
STEAM_BUILTIN(F_SteamSetStatInt) {
  if (!Started(result, -1)) return;
  const char* name = KVGS(args, 0);
  Answer(result, Steam_SetStatInt(name, KVGI32(args, 1)));
}
STEAM_BUILTIN(F_SteamSetStatFloat) {
  if (!Started(result, -1)) return;
  const char* name = KVGS(args, 0);
  Answer(result, Steam_SetStatFloat(name, KVGR(args, 1)));
}
STEAM_BUILTIN(F_SteamSetStatAvgRate) {
  if (!Started(result, -1)) return;
  const char* name = KVGS(args, 0);
  const double count = KVGR(args, 1);
  Answer(result, Steam_SetStatAvgRate(name, count, KVGR(args, 2)));
}
STEAM_BUILTIN(F_SteamResetAllStats) {
  if (Steam_IsInitialised()) Steam_ResetAllStats(false);
}
STEAM_BUILTIN(F_SteamResetAllStatsAchievements) {
  if (Steam_IsInitialised()) Steam_ResetAllStats(true);
}

// ---------------------------------------------------------------------------
// Leaderboards

STEAM_BUILTIN(F_SteamCreateLeaderboard) {
  if (!Started(result, -1)) return;
  const char* name = KVGS(args, 0);
  const int32_t sort = KVGI32(args, 1);
  Answer(result, Steam_CreateLeaderboard(name, sort, KVGI32(args, 2)));
}

// Upload forms: (name, score[, buffer][, force]).
void Upload(ScriptValue& result, ScriptValue* args, bool withBuffer, bool withForce) {
  if (!Started(result, -1)) return;
  const char* name = KVGS(args, 0);
  const int32_t score = KVGI32(args, 1);
  const int32_t buffer = withBuffer ? KVGI32(args, 2) : -1;
  const bool force = withForce && KVGB(args, withBuffer ? 3 : 2);
  Answer(result, Steam_UploadScore(name, score, buffer, force));
}
STEAM_BUILTIN(F_SteamUploadScore) { Upload(result, args, false, false); }
STEAM_BUILTIN(F_SteamUploadScoreExt) { Upload(result, args, false, true); }
STEAM_BUILTIN(F_SteamUploadScoreBuffer) { Upload(result, args, true, false); }
STEAM_BUILTIN(F_SteamUploadScoreBufferExt) { Upload(result, args, true, true); }

void Download(ScriptValue& result, ScriptValue* args, int32_t type, bool withRange) {
  if (!Started(result, -1)) return;
  const char* name = KVGS(args, 0);
  const int32_t start = withRange ? KVGI32(args, 1) : 0;
  const int32_t end = withRange ? KVGI32(args, 2) : 0;
  Answer(result, Steam_DownloadScores(name, type, start, end));
}
STEAM_BUILTIN(F_SteamDownloadScores) { Download(result, args, 0, true); }
STEAM_BUILTIN(F_SteamDownloadScoresAroundUser) { Download(result, args, 1, true); }
STEAM_BUILTIN(F_SteamDownloadFriendsScores) { Download(result, args, 2, false); }

// ---------------------------------------------------------------------------
// Screenshots

STEAM_BUILTIN(F_SteamIsScreenshotRequested) {
  if (Started(result, -1)) Answer(result, Steam_IsScreenshotRequested());
}
STEAM_BUILTIN(F_SteamSendScreenshot) {
  if (!Started(result, -1)) return;
  const char* file = KVGS(args, 0);
  const int32_t width = KVGI32(args, 1);
  Answer(result, Steam_SendScreenshot(file, width, KVGI32(args, 2)));
}

// ---------------------------------------------------------------------------
// Cloud files and workshop publishing

STEAM_BUILTIN(F_SteamIsCloudEnabledForAccount) {
  if (Started(result, -1)) Answer(result, Steam_CloudEnabledForAccount());
}
STEAM_BUILTIN(F_SteamIsCloudEnabledForApp) {
  if (Started(result, -1)) Answer(result, Steam_CloudEnabledForApp());
}
STEAM_BUILTIN(F_SteamGetQuotaTotal) {
  if (Started(result, -1)) Answer(result, Steam_QuotaTotal());
}
STEAM_BUILTIN(F_SteamGetQuotaFree) {
  if (Started(result, -1)) Answer(result, Steam_QuotaFree());
}
STEAM_BUILTIN(F_SteamFileWrite) {
  if (!Started(result, -1)) return;
  const char* name = KVGS(args, 0);
  const char* text = KVGS(args, 1);
  Answer(result, Steam_FileWrite(name, text, KVGI32(args, 2)));
}
STEAM_BUILTIN(F_SteamFileWriteFile) {
  if (!Started(result, -1)) return;
  const char* name = KVGS(args, 0);
  Answer(result, Steam_FileWriteFile(name, KVGS(args, 1)));
}
STEAM_BUILTIN(F_SteamFileRead) {
  if (StartedText(result)) AssignValueString(result, Steam_FileRead(KVGS(args, 0)).c_str());
}
STEAM_BUILTIN(F_SteamFileExists) {
  if (Started(result, -1)) Answer(result, Steam_FileExists(KVGS(args, 0)));
}
STEAM_BUILTIN(F_SteamFilePersisted) {
  if (Started(result, -1)) Answer(result, Steam_FilePersisted(KVGS(args, 0)));
}
STEAM_BUILTIN(F_SteamFileSize) {
  if (Started(result, -1)) Answer(result, Steam_FileSize(KVGS(args, 0)));
}
STEAM_BUILTIN(F_SteamFileDelete) {
  if (Started(result, -1)) Answer(result, Steam_FileDelete(KVGS(args, 0)));
}
STEAM_BUILTIN(F_SteamFileShare) {
  if (Started(result, -1)) Answer(result, Steam_FileShare(KVGS(args, 0)));
}
STEAM_BUILTIN(F_SteamPublishWorkshopFile) {
  if (!Started(result, -1)) return;
  const char* file = KVGS(args, 0);
  const char* preview = KVGS(args, 1);
  const char* title = KVGS(args, 2);
  Answer(result, Steam_PublishWorkshopFile(file, preview, title, KVGS(args, 3)));
}

// ---------------------------------------------------------------------------
// User-generated content: this runtime does not drive the workshop item
// interface, so these answer their not-available results even with a
// started client.

STEAM_BUILTIN(F_SteamUgcNotAvailable) { AssignValueReal(result, -1.0); }
STEAM_BUILTIN(F_SteamUgcNoId) { AssignValueInt64(result, -1); }
STEAM_BUILTIN(F_SteamUgcNoResult) {}

struct SteamBuiltin {
  const char* name;
  BuiltinFunction handler;
  int32_t argc;
};

constexpr SteamBuiltin kSteamBuiltins[] = {
    {"steam_activate_overlay", F_SteamActivateOverlay, 1},
    {"steam_is_overlay_enabled", F_SteamIsOverlayEnabled, 0},
    {"steam_is_overlay_activated", F_SteamIsOverlayActivated, 0},
    {"steam_get_persona_name", F_SteamGetPersonaName, 0},
    {"steam_initialised", F_SteamInitialised, 0},
    {"steam_is_cloud_enabled_for_app", F_SteamIsCloudEnabledForApp, 0},
    {"steam_is_cloud_enabled_for_account", F_SteamIsCloudEnabledForAccount, 0},
    {"steam_file_persisted", F_SteamFilePersisted, 1},
    {"steam_get_quota_total", F_SteamGetQuotaTotal, 0},
    {"steam_get_quota_free", F_SteamGetQuotaFree, 0},
    {"steam_file_write", F_SteamFileWrite, 3},
    {"steam_file_write_file", F_SteamFileWriteFile, 2},
    {"steam_file_read", F_SteamFileRead, 1},
    {"steam_file_delete", F_SteamFileDelete, 1},
    {"steam_file_exists", F_SteamFileExists, 1},
    {"steam_file_size", F_SteamFileSize, 1},
    {"steam_file_share", F_SteamFileShare, 1},
    {"steam_publish_workshop_file", F_SteamPublishWorkshopFile, 4},
    {"steam_is_screenshot_requested", F_SteamIsScreenshotRequested, 0},
    {"steam_send_screenshot", F_SteamSendScreenshot, 3},
    {"steam_is_user_logged_on", F_SteamIsUserLoggedOn, 0},
    {"steam_get_user_steam_id", F_SteamGetUserSteamId, 0},
    {"steam_current_game_language", F_SteamCurrentGameLanguage, 0},
    {"steam_available_languages", F_SteamAvailableLanguages, 0},
    {"steam_activate_overlay_browser", F_SteamActivateOverlayBrowser, 1},
    {"steam_activate_overlay_user", F_SteamActivateOverlayUser, 2},
    {"steam_activate_overlay_store", F_SteamActivateOverlayStore, 1},
    {"steam_get_user_persona_name", F_SteamGetUserPersonaName, 1},
    {"steam_set_achievement", F_SteamSetAchievement, 1},
    {"steam_get_achievement", F_SteamGetAchievement, 1},
    {"steam_clear_achievement", F_SteamClearAchievement, 1},
    {"steam_set_stat_int", F_SteamSetStatInt, 2},
    {"steam_set_stat_float", F_SteamSetStatFloat, 2},
    {"steam_set_stat_avg_rate", F_SteamSetStatAvgRate, 3},
    {"steam_get_stat_int", F_SteamGetStatInt, 1},
    {"steam_get_stat_float", F_SteamGetStatFloat, 1},
    {"steam_get_stat_avg_rate", F_SteamGetStatFloat, 1},
    {"steam_reset_all_stats", F_SteamResetAllStats, 0},
    {"steam_reset_all_stats_achievements", F_SteamResetAllStatsAchievements, 0},
    {"steam_stats_ready", F_SteamStatsReady, 0},
    {"steam_create_leaderboard", F_SteamCreateLeaderboard, 3},
    {"steam_upload_score", F_SteamUploadScore, 2},
    {"steam_download_scores_around_user", F_SteamDownloadScoresAroundUser, 3},
    {"steam_download_scores", F_SteamDownloadScores, 3},
    {"steam_download_friends_scores", F_SteamDownloadFriendsScores, 1},
    {"steam_upload_score_buffer", F_SteamUploadScoreBuffer, 3},
    {"steam_upload_score_ext", F_SteamUploadScoreExt, 3},
    {"steam_upload_score_buffer_ext", F_SteamUploadScoreBufferExt, 4},
    {"steam_get_app_id", F_SteamGetAppId, 0},
    {"steam_get_user_account_id", F_SteamGetUserAccountId, 0},
    {"steam_ugc_download", F_SteamUgcNotAvailable, 2},
    {"steam_ugc_create_item", F_SteamUgcNotAvailable, 2},
    {"steam_ugc_start_item_update", F_SteamUgcNoResult, 2},
    {"steam_ugc_set_item_title", F_SteamUgcNotAvailable, 2},
    {"steam_ugc_set_item_description", F_SteamUgcNotAvailable, 2},
    {"steam_ugc_set_item_visibility", F_SteamUgcNotAvailable, 2},
    {"steam_ugc_set_item_tags", F_SteamUgcNotAvailable, 2},
    {"steam_ugc_set_item_content", F_SteamUgcNotAvailable, 2},
    {"steam_ugc_set_item_preview", F_SteamUgcNotAvailable, 2},
    {"steam_ugc_submit_item_update", F_SteamUgcNotAvailable, 2},
    {"steam_ugc_get_item_update_progress", F_SteamUgcNotAvailable, 2},
    {"steam_ugc_subscribe_item", F_SteamUgcNotAvailable, 1},
    {"steam_ugc_unsubscribe_item", F_SteamUgcNotAvailable, 1},
    {"steam_ugc_num_subscribed_items", F_SteamUgcNotAvailable, 0},
    {"steam_ugc_get_subscribed_items", F_SteamUgcNotAvailable, 1},
    {"steam_ugc_get_item_install_info", F_SteamUgcNotAvailable, 2},
    {"steam_ugc_get_item_update_info", F_SteamUgcNotAvailable, 2},
    {"steam_ugc_request_item_details", F_SteamUgcNotAvailable, 2},
    {"steam_ugc_create_query_user", F_SteamUgcNoId, 4},
    {"steam_ugc_create_query_user_ex", F_SteamUgcNoId, 7},
    {"steam_ugc_create_query_all", F_SteamUgcNoId, 3},
    {"steam_ugc_create_query_all_ex", F_SteamUgcNoId, 5},
    {"steam_ugc_query_set_cloud_filename_filter", F_SteamUgcNotAvailable, 2},
    {"steam_ugc_query_set_match_any_tag", F_SteamUgcNotAvailable, 2},
    {"steam_ugc_query_set_search_text", F_SteamUgcNotAvailable, 2},
    {"steam_ugc_query_set_ranked_by_trend_days", F_SteamUgcNotAvailable, 2},
    {"steam_ugc_query_add_required_tag", F_SteamUgcNotAvailable, 2},
    {"steam_ugc_query_add_excluded_tag", F_SteamUgcNotAvailable, 2},
    {"steam_ugc_query_set_return_long_description", F_SteamUgcNotAvailable, 2},
    {"steam_ugc_query_set_return_total_only", F_SteamUgcNotAvailable, 2},
    {"steam_ugc_query_set_allow_cached_response", F_SteamUgcNotAvailable, 2},
    {"steam_ugc_send_query", F_SteamUgcNotAvailable, 1},
};

#undef STEAM_BUILTIN

}  // namespace

void RegisterSteamFunctions() {
  Steam_Init();
  for (const SteamBuiltin& builtin : kSteamBuiltins) AddBuiltinFunction(builtin.name, builtin.handler, builtin.argc, 0);
}
