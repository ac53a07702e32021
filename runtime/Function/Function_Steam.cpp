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
#include "runtime/Steam/SteamUGC.h"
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
// User-generated content

uint64_t Id(ScriptValue* args, int i) { return uint64_t(KVGI64(args, i)); }

STEAM_BUILTIN(F_SteamUgcCreateItem) {
  if (!Started(result, -1)) return;
  const int32_t app = KVGI32(args, 0);
  Answer(result, Steam_UGC_CreateItem(uint32_t(app), KVGI32(args, 1)));
}
STEAM_BUILTIN(F_SteamUgcStartItemUpdate) {
  if (!Steam_IsInitialised()) return;
  const int32_t app = KVGI32(args, 0);
  AssignValueInt64(result, Steam_UGC_StartItemUpdate(uint32_t(app), Id(args, 1)));
}
STEAM_BUILTIN(F_SteamUgcSetItemTitle) {
  if (!Started(result, -1)) return;
  const uint64_t update = Id(args, 0);
  Answer(result, Steam_UGC_SetItemTitle(update, KVGS(args, 1)));
}
STEAM_BUILTIN(F_SteamUgcSetItemDescription) {
  if (!Started(result, -1)) return;
  const uint64_t update = Id(args, 0);
  Answer(result, Steam_UGC_SetItemDescription(update, KVGS(args, 1)));
}
STEAM_BUILTIN(F_SteamUgcSetItemVisibility) {
  if (!Started(result, -1)) return;
  const uint64_t update = Id(args, 0);
  Answer(result, Steam_UGC_SetItemVisibility(update, KVGI32(args, 1)));
}
// A value that is no array gives no tags.
STEAM_BUILTIN(F_SteamUgcSetItemTags) {
  if (Started(result, -1)) Answer(result, Steam_UGC_SetItemTags(Id(args, 0), args[1]));
}
STEAM_BUILTIN(F_SteamUgcSetItemContent) {
  if (!Started(result, -1)) return;
  const uint64_t update = Id(args, 0);
  Answer(result, Steam_UGC_SetItemContent(update, KVGS(args, 1)));
}
STEAM_BUILTIN(F_SteamUgcSetItemPreview) {
  if (!Started(result, -1)) return;
  const uint64_t update = Id(args, 0);
  Answer(result, Steam_UGC_SetItemPreview(update, KVGS(args, 1)));
}
STEAM_BUILTIN(F_SteamUgcSubmitItemUpdate) {
  if (!Started(result, -1)) return;
  const uint64_t update = Id(args, 0);
  Answer(result, Steam_UGC_SubmitItemUpdate(update, KVGS(args, 1)));
}
STEAM_BUILTIN(F_SteamUgcGetItemUpdateProgress) {
  if (!Started(result, -1)) return;
  const uint64_t update = Id(args, 0);
  Answer(result, Steam_UGC_GetItemUpdateProgress(update, KVGI32(args, 1)));
}
STEAM_BUILTIN(F_SteamUgcSubscribeItem) {
  if (Started(result, -1)) Answer(result, Steam_UGC_SubscribeItem(Id(args, 0), true));
}
STEAM_BUILTIN(F_SteamUgcUnsubscribeItem) {
  if (Started(result, -1)) Answer(result, Steam_UGC_SubscribeItem(Id(args, 0), false));
}
STEAM_BUILTIN(F_SteamUgcNumSubscribedItems) {
  if (Started(result, -1)) Answer(result, Steam_UGC_NumSubscribedItems());
}
STEAM_BUILTIN(F_SteamUgcGetSubscribedItems) {
  if (Started(result, -1)) Answer(result, Steam_UGC_GetSubscribedItems(KVGI32(args, 0)));
}
STEAM_BUILTIN(F_SteamUgcGetItemInstallInfo) {
  if (!Started(result, -1)) return;
  const uint64_t item = Id(args, 0);
  Answer(result, Steam_UGC_GetItemInstallInfo(item, KVGI32(args, 1)));
}
STEAM_BUILTIN(F_SteamUgcGetItemUpdateInfo) {
  if (!Started(result, -1)) return;
  const uint64_t item = Id(args, 0);
  Answer(result, Steam_UGC_GetItemUpdateInfo(item, KVGI32(args, 1)));
}
STEAM_BUILTIN(F_SteamUgcRequestItemDetails) {
  if (!Started(result, -1)) return;
  const uint64_t item = Id(args, 0);
  Answer(result, Steam_UGC_RequestItemDetails(item, KVGI32(args, 1)));
}
// The short forms ask for this user's items, or for every item, of this
// application.
STEAM_BUILTIN(F_SteamUgcCreateQueryUser) {
  if (!StartedId(result)) return;
  int32_t v[4];
  for (int i = 0; i < 4; ++i) v[i] = KVGI32(args, i);
  AssignValueInt64(result, Steam_UGC_CreateQueryUser(v[0], v[1], v[2], v[3], uint32_t(Steam_GetUserSteamID()), 0,
                                                     Steam_AppId()));
}
STEAM_BUILTIN(F_SteamUgcCreateQueryUserEx) {
  if (!StartedId(result)) return;
  int32_t v[7];
  for (int i = 0; i < 7; ++i) v[i] = KVGI32(args, i);
  AssignValueInt64(result, Steam_UGC_CreateQueryUser(v[0], v[1], v[2], v[3], uint32_t(v[4]), uint32_t(v[5]),
                                                     uint32_t(v[6])));
}
STEAM_BUILTIN(F_SteamUgcCreateQueryAll) {
  if (!StartedId(result)) return;
  int32_t v[3];
  for (int i = 0; i < 3; ++i) v[i] = KVGI32(args, i);
  AssignValueInt64(result, Steam_UGC_CreateQueryAll(v[0], v[1], v[2], 0, Steam_AppId()));
}
STEAM_BUILTIN(F_SteamUgcCreateQueryAllEx) {
  if (!StartedId(result)) return;
  int32_t v[5];
  for (int i = 0; i < 5; ++i) v[i] = KVGI32(args, i);
  AssignValueInt64(result, Steam_UGC_CreateQueryAll(v[0], v[1], v[2], uint32_t(v[3]), uint32_t(v[4])));
}

template <UgcQuerySetter Setter>
void F_SteamUgcQueryText(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  if (!Started(result, -1)) return;
  const uint64_t query = Id(args, 0);
  Answer(result, Steam_UGC_QuerySetText(query, Setter, KVGS(args, 1)));
}
template <UgcQuerySetter Setter>
void F_SteamUgcQueryNumber(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  if (!Started(result, -1)) return;
  const uint64_t query = Id(args, 0);
  Answer(result, Steam_UGC_QuerySetNumber(query, Setter, KVGI32(args, 1)));
}
STEAM_BUILTIN(F_SteamUgcSendQuery) {
  if (Started(result, -1)) Answer(result, Steam_UGC_SendQuery(Id(args, 0)));
}
STEAM_BUILTIN(F_SteamUgcDownload) {
  if (!Started(result, -1)) return;
  const uint64_t content = Id(args, 0);
  Answer(result, Steam_UGC_Download(content, KVGS(args, 1)));
}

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
    {"steam_ugc_download", F_SteamUgcDownload, 2},
    {"steam_ugc_create_item", F_SteamUgcCreateItem, 2},
    {"steam_ugc_start_item_update", F_SteamUgcStartItemUpdate, 2},
    {"steam_ugc_set_item_title", F_SteamUgcSetItemTitle, 2},
    {"steam_ugc_set_item_description", F_SteamUgcSetItemDescription, 2},
    {"steam_ugc_set_item_visibility", F_SteamUgcSetItemVisibility, 2},
    {"steam_ugc_set_item_tags", F_SteamUgcSetItemTags, 2},
    {"steam_ugc_set_item_content", F_SteamUgcSetItemContent, 2},
    {"steam_ugc_set_item_preview", F_SteamUgcSetItemPreview, 2},
    {"steam_ugc_submit_item_update", F_SteamUgcSubmitItemUpdate, 2},
    {"steam_ugc_get_item_update_progress", F_SteamUgcGetItemUpdateProgress, 2},
    {"steam_ugc_subscribe_item", F_SteamUgcSubscribeItem, 1},
    {"steam_ugc_unsubscribe_item", F_SteamUgcUnsubscribeItem, 1},
    {"steam_ugc_num_subscribed_items", F_SteamUgcNumSubscribedItems, 0},
    {"steam_ugc_get_subscribed_items", F_SteamUgcGetSubscribedItems, 1},
    {"steam_ugc_get_item_install_info", F_SteamUgcGetItemInstallInfo, 2},
    {"steam_ugc_get_item_update_info", F_SteamUgcGetItemUpdateInfo, 2},
    {"steam_ugc_request_item_details", F_SteamUgcRequestItemDetails, 2},
    {"steam_ugc_create_query_user", F_SteamUgcCreateQueryUser, 4},
    {"steam_ugc_create_query_user_ex", F_SteamUgcCreateQueryUserEx, 7},
    {"steam_ugc_create_query_all", F_SteamUgcCreateQueryAll, 3},
    {"steam_ugc_create_query_all_ex", F_SteamUgcCreateQueryAllEx, 5},
    {"steam_ugc_query_set_cloud_filename_filter", F_SteamUgcQueryText<UGC_SET_CLOUD_FILENAME_FILTER>, 2},
    {"steam_ugc_query_set_match_any_tag", F_SteamUgcQueryNumber<UGC_SET_MATCH_ANY_TAG>, 2},
    {"steam_ugc_query_set_search_text", F_SteamUgcQueryText<UGC_SET_SEARCH_TEXT>, 2},
    {"steam_ugc_query_set_ranked_by_trend_days", F_SteamUgcQueryNumber<UGC_SET_RANKED_BY_TREND_DAYS>, 2},
    {"steam_ugc_query_add_required_tag", F_SteamUgcQueryText<UGC_ADD_REQUIRED_TAG>, 2},
    {"steam_ugc_query_add_excluded_tag", F_SteamUgcQueryText<UGC_ADD_EXCLUDED_TAG>, 2},
    {"steam_ugc_query_set_return_long_description", F_SteamUgcQueryNumber<UGC_SET_RETURN_LONG_DESCRIPTION>, 2},
    {"steam_ugc_query_set_return_total_only", F_SteamUgcQueryNumber<UGC_SET_RETURN_TOTAL_ONLY>, 2},
    {"steam_ugc_query_set_allow_cached_response", F_SteamUgcQueryNumber<UGC_SET_ALLOW_CACHED_RESPONSE>, 2},
    {"steam_ugc_send_query", F_SteamUgcSendQuery, 1},
};

#undef STEAM_BUILTIN

}  // namespace

void RegisterSteamFunctions() {
  Steam_Init();
  for (const SteamBuiltin& builtin : kSteamBuiltins) AddBuiltinFunction(builtin.name, builtin.handler, builtin.argc, 0);
}
