// The store client library as the runtime sees it: the handle types, the
// parameter records of the callbacks and call results the runtime handles,
// the callback base its handlers derive from, and the client interfaces
// with exactly the operations the runtime calls. The library itself is a
// component outside the program, loaded by name at run time; these are the
// runtime's own declarations of what passes at each call.
#pragma once

#include <cstdint>

using HSteamUser = int32_t;
using HSteamPipe = int32_t;
using SteamAPICall_t = uint64_t;
using SteamLeaderboard_t = uint64_t;
using SteamLeaderboardEntries_t = uint64_t;
using UGCHandle_t = uint64_t;
using PublishedFileId_t = uint64_t;
using UGCQueryHandle_t = uint64_t;
using UGCUpdateHandle_t = uint64_t;
using ScreenshotHandle = uint32_t;
using AppId_t = uint32_t;

constexpr int32_t kStoreResultOK = 1;
constexpr int32_t kStoreResultInvalidParam = 8;
constexpr uint32_t kAllRemoteStoragePlatforms = 0xFFFFFFFFu;

// ---------------------------------------------------------------------------
// Callback and call-result parameter records

struct ScreenshotRequested_t {
  static constexpr int kCallbackId = 2302;
};
struct GameOverlayActivated_t {
  static constexpr int kCallbackId = 331;
  uint8_t active;
};
struct UserStatsReceived_t {
  static constexpr int kCallbackId = 1101;
  uint64_t gameId;
  int32_t result;
};
struct UserStatsStored_t {
  static constexpr int kCallbackId = 1102;
  uint64_t gameId;
  int32_t result;
};
struct UserAchievementStored_t {
  static constexpr int kCallbackId = 1103;
  uint64_t gameId;
};
struct LeaderboardFindResult_t {
  static constexpr int kCallbackId = 1104;
  SteamLeaderboard_t leaderboard;
  uint8_t found;
};
struct LeaderboardScoresDownloaded_t {
  static constexpr int kCallbackId = 1105;
  SteamLeaderboard_t leaderboard;
  SteamLeaderboardEntries_t entries;
  int32_t entryCount;
};
struct LeaderboardScoreUploaded_t {
  static constexpr int kCallbackId = 1106;
  uint8_t success;
  SteamLeaderboard_t leaderboard;
  int32_t score;
  uint8_t scoreChanged;
};
struct LeaderboardEntry_t {
  uint64_t user;
  int32_t globalRank;
  int32_t score;
  int32_t details;
  UGCHandle_t content;
};
struct RemoteStorageFileShareResult_t {
  static constexpr int kCallbackId = 1307;
  int32_t result;
  UGCHandle_t file;
};
struct RemoteStoragePublishFileResult_t {
  static constexpr int kCallbackId = 1309;
  int32_t result;
  PublishedFileId_t publishedFileId;
};

// User-generated content.
struct SteamUGCDetails_t {
  PublishedFileId_t publishedFileId;
  int32_t result;
  int32_t fileType;
  AppId_t creatorAppId;
  AppId_t consumerAppId;
  char title[129];
  char description[8000];
  uint64_t owner;
  uint32_t timeCreated, timeUpdated, timeAddedToUserList;
  int32_t visibility;
  bool banned, acceptedForUse, tagsTruncated;
  char tags[1025];
  UGCHandle_t file, previewFile;
  char fileName[260];
  int32_t fileSize, previewFileSize;
  char url[256];
  uint32_t votesUp, votesDown;
  float score;
  uint32_t numChildren;
};
struct RemoteStorageSubscribePublishedFileResult_t {
  static constexpr int kCallbackId = 1313;
  int32_t result;
  PublishedFileId_t publishedFileId;
};
struct RemoteStorageUnsubscribePublishedFileResult_t {
  static constexpr int kCallbackId = 1315;
  int32_t result;
  PublishedFileId_t publishedFileId;
};
struct RemoteStorageDownloadUGCResult_t {
  static constexpr int kCallbackId = 1317;
  int32_t result;
  UGCHandle_t file;
  AppId_t appId;
  int32_t sizeInBytes;
  char fileName[260];
  uint64_t owner;
};
struct RemoteStoragePublishedFileSubscribed_t {
  static constexpr int kCallbackId = 1321;
  PublishedFileId_t publishedFileId;
  AppId_t appId;
};
struct RemoteStoragePublishedFileUnsubscribed_t {
  static constexpr int kCallbackId = 1322;
  PublishedFileId_t publishedFileId;
  AppId_t appId;
};
struct SteamUGCQueryCompleted_t {
  static constexpr int kCallbackId = 3401;
  UGCQueryHandle_t handle;
  int32_t result;
  uint32_t numResultsReturned;
  uint32_t totalMatchingResults;
  bool cachedData;
};
struct SteamUGCRequestUGCDetailsResult_t {
  static constexpr int kCallbackId = 3402;
  SteamUGCDetails_t details;
  bool cachedData;
};
struct CreateItemResult_t {
  static constexpr int kCallbackId = 3403;
  int32_t result;
  PublishedFileId_t publishedFileId;
  bool userNeedsToAcceptWorkshopLegalAgreement;
};
struct SubmitItemUpdateResult_t {
  static constexpr int kCallbackId = 3404;
  int32_t result;
  bool userNeedsToAcceptWorkshopLegalAgreement;
};
struct ItemInstalled_t {
  static constexpr int kCallbackId = 3405;
  AppId_t appId;
  PublishedFileId_t publishedFileId;
};
// A list of texts handed to the client (item tags).
struct SteamParamStringArray_t {
  const char** strings;
  int32_t count;
};

// Item state bits of the client.
enum : uint32_t {
  kItemStateLegacy = 2,
  kItemStateInstalled = 4,
  kItemStateNeedsUpdate = 8,
  kItemStateDownloading = 16,
  kItemStateDownloadPending = 32,
};

// ---------------------------------------------------------------------------
// Handlers

// The base of every callback and call-result handler. A callback runs with
// its parameter record; a call result also learns whether the call failed
// on I/O and which call it answers.
class CCallbackBase {
 public:
  virtual ~CCallbackBase() = default;
  virtual void Run(void* parameter) = 0;
  virtual void Run(void* parameter, bool ioFailure, SteamAPICall_t call) = 0;
  virtual int GetCallbackSizeBytes() = 0;
  int callbackId = 0;
  bool registered = false;
};

// ---------------------------------------------------------------------------
// Client interfaces (only the operations the runtime calls)

class ISteamUser {
 public:
  virtual bool BLoggedOn() = 0;
  virtual uint64_t GetSteamID() = 0;
};

class ISteamFriends {
 public:
  virtual const char* GetPersonaName() = 0;
  virtual const char* GetFriendPersonaName(uint64_t user) = 0;
  virtual void ActivateGameOverlay(const char* dialog) = 0;
  virtual void ActivateGameOverlayToWebPage(const char* url) = 0;
  virtual void ActivateGameOverlayToStore(AppId_t app, int32_t flag) = 0;
  virtual void ActivateGameOverlayToUser(const char* dialog, uint64_t user) = 0;
  virtual bool RequestUserInformation(uint64_t user, bool nameOnly) = 0;
};

class ISteamUtils {
 public:
  virtual AppId_t GetAppID() = 0;
  virtual bool IsOverlayEnabled() = 0;
};

class ISteamUserStats {
 public:
  virtual bool RequestCurrentStats() = 0;
  virtual bool GetAchievement(const char* name, bool* achieved) = 0;
  virtual bool SetAchievement(const char* name) = 0;
  virtual bool ClearAchievement(const char* name) = 0;
  virtual bool GetStat(const char* name, int32_t* value) = 0;
  virtual bool GetStat(const char* name, float* value) = 0;
  virtual bool SetStat(const char* name, int32_t value) = 0;
  virtual bool SetStat(const char* name, float value) = 0;
  virtual bool UpdateAvgRateStat(const char* name, float count, double seconds) = 0;
  virtual bool StoreStats() = 0;
  virtual bool ResetAllStats(bool achievementsToo) = 0;
  virtual SteamAPICall_t FindLeaderboard(const char* name) = 0;
  virtual SteamAPICall_t FindOrCreateLeaderboard(const char* name, int32_t sort, int32_t display) = 0;
  virtual const char* GetLeaderboardName(SteamLeaderboard_t leaderboard) = 0;
  virtual SteamAPICall_t UploadLeaderboardScore(SteamLeaderboard_t leaderboard, int32_t method, int32_t score,
                                                const int32_t* details, int32_t detailCount) = 0;
  virtual SteamAPICall_t DownloadLeaderboardEntries(SteamLeaderboard_t leaderboard, int32_t type, int32_t start,
                                                    int32_t end) = 0;
  virtual bool GetDownloadedLeaderboardEntry(SteamLeaderboardEntries_t entries, int32_t index,
                                             LeaderboardEntry_t* entry, int32_t* details, int32_t detailsMax) = 0;
};

class ISteamApps {
 public:
  virtual const char* GetCurrentGameLanguage() = 0;
  virtual const char* GetAvailableGameLanguages() = 0;
};

class ISteamRemoteStorage {
 public:
  virtual bool FileWrite(const char* name, const void* data, int32_t length) = 0;
  virtual int32_t FileRead(const char* name, void* data, int32_t length) = 0;
  virtual bool FileForget(const char* name) = 0;
  virtual bool FileDelete(const char* name) = 0;
  virtual SteamAPICall_t FileShare(const char* name) = 0;
  virtual bool SetSyncPlatforms(const char* name, uint32_t platforms) = 0;
  virtual bool FileExists(const char* name) = 0;
  virtual bool FilePersisted(const char* name) = 0;
  virtual int32_t GetFileSize(const char* name) = 0;
  virtual bool GetQuota(int32_t* total, int32_t* available) = 0;
  virtual bool IsCloudEnabledForAccount() = 0;
  virtual bool IsCloudEnabledForApp() = 0;
  virtual SteamAPICall_t PublishWorkshopFile(const char* file, const char* preview, AppId_t app, const char* title,
                                             const char* description, int32_t visibility, const void* tags,
                                             int32_t fileType) = 0;
  virtual SteamAPICall_t UGCDownloadToLocation(UGCHandle_t content, const char* location, uint32_t priority) = 0;
};

class ISteamUGC {
 public:
  virtual SteamAPICall_t CreateItem(AppId_t consumerApp, int32_t fileType) = 0;
  virtual UGCUpdateHandle_t StartItemUpdate(AppId_t app, PublishedFileId_t item) = 0;
  virtual bool SetItemTitle(UGCUpdateHandle_t update, const char* title) = 0;
  virtual bool SetItemDescription(UGCUpdateHandle_t update, const char* description) = 0;
  virtual bool SetItemVisibility(UGCUpdateHandle_t update, int32_t visibility) = 0;
  virtual bool SetItemTags(UGCUpdateHandle_t update, const SteamParamStringArray_t* tags) = 0;
  virtual bool SetItemContent(UGCUpdateHandle_t update, const char* folder) = 0;
  virtual bool SetItemPreview(UGCUpdateHandle_t update, const char* file) = 0;
  virtual SteamAPICall_t SubmitItemUpdate(UGCUpdateHandle_t update, const char* note) = 0;
  virtual int32_t GetItemUpdateProgress(UGCUpdateHandle_t update, uint64_t* processed, uint64_t* total) = 0;
  virtual UGCQueryHandle_t CreateQueryUserUGCRequest(uint32_t account, int32_t list, int32_t matchType,
                                                     int32_t sortOrder, AppId_t creatorApp, AppId_t consumerApp,
                                                     uint32_t page) = 0;
  virtual UGCQueryHandle_t CreateQueryAllUGCRequest(int32_t queryType, int32_t matchType, AppId_t creatorApp,
                                                    AppId_t consumerApp, uint32_t page) = 0;
  virtual bool AddRequiredTag(UGCQueryHandle_t query, const char* tag) = 0;
  virtual bool AddExcludedTag(UGCQueryHandle_t query, const char* tag) = 0;
  virtual bool SetReturnLongDescription(UGCQueryHandle_t query, bool on) = 0;
  virtual bool SetReturnTotalOnly(UGCQueryHandle_t query, bool on) = 0;
  virtual bool SetAllowCachedResponse(UGCQueryHandle_t query, uint32_t maxAgeSeconds) = 0;
  virtual bool SetCloudFileNameFilter(UGCQueryHandle_t query, const char* fileName) = 0;
  virtual bool SetMatchAnyTag(UGCQueryHandle_t query, bool on) = 0;
  virtual bool SetSearchText(UGCQueryHandle_t query, const char* text) = 0;
  virtual bool SetRankedByTrendDays(UGCQueryHandle_t query, uint32_t days) = 0;
  virtual SteamAPICall_t SendQueryUGCRequest(UGCQueryHandle_t query) = 0;
  virtual bool GetQueryUGCResult(UGCQueryHandle_t query, uint32_t index, SteamUGCDetails_t* details) = 0;
  virtual bool ReleaseQueryUGCRequest(UGCQueryHandle_t query) = 0;
  virtual SteamAPICall_t RequestUGCDetails(PublishedFileId_t item, uint32_t maxAgeSeconds) = 0;
  virtual SteamAPICall_t SubscribeItem(PublishedFileId_t item) = 0;
  virtual SteamAPICall_t UnsubscribeItem(PublishedFileId_t item) = 0;
  virtual uint32_t GetNumSubscribedItems() = 0;
  virtual uint32_t GetSubscribedItems(PublishedFileId_t* items, uint32_t maxEntries) = 0;
  virtual uint32_t GetItemState(PublishedFileId_t item) = 0;
  virtual bool GetItemInstallInfo(PublishedFileId_t item, uint64_t* sizeOnDisk, char* folder, uint32_t folderSize,
                                  uint32_t* timeStamp) = 0;
  virtual bool GetItemDownloadInfo(PublishedFileId_t item, uint64_t* downloaded, uint64_t* total) = 0;
};

class ISteamScreenshots {
 public:
  virtual void HookScreenshots(bool hook) = 0;
  virtual ScreenshotHandle AddScreenshotToLibrary(const char* path, const char* thumbnail, int32_t width,
                                                  int32_t height) = 0;
};

// The client object: the interfaces by version string (null when the
// client does not offer that version).
class ISteamClient {
 public:
  using WarningHook = void (*)(int32_t severity, const char* text);
  virtual void SetWarningMessageHook(WarningHook hook) = 0;
  virtual void* GetISteamUser(HSteamUser user, HSteamPipe pipe, const char* version) = 0;
  virtual void* GetISteamFriends(HSteamUser user, HSteamPipe pipe, const char* version) = 0;
  virtual void* GetISteamUtils(HSteamPipe pipe, const char* version) = 0;
  virtual void* GetISteamMatchmaking(HSteamUser user, HSteamPipe pipe, const char* version) = 0;
  virtual void* GetISteamMatchmakingServers(HSteamUser user, HSteamPipe pipe, const char* version) = 0;
  virtual void* GetISteamUserStats(HSteamUser user, HSteamPipe pipe, const char* version) = 0;
  virtual void* GetISteamApps(HSteamUser user, HSteamPipe pipe, const char* version) = 0;
  virtual void* GetISteamNetworking(HSteamUser user, HSteamPipe pipe, const char* version) = 0;
  virtual void* GetISteamRemoteStorage(HSteamUser user, HSteamPipe pipe, const char* version) = 0;
  virtual void* GetISteamScreenshots(HSteamUser user, HSteamPipe pipe, const char* version) = 0;
  virtual void* GetISteamHTTP(HSteamUser user, HSteamPipe pipe, const char* version) = 0;
  virtual void* GetISteamUnifiedMessages(HSteamUser user, HSteamPipe pipe, const char* version) = 0;
  virtual void* GetISteamController(HSteamUser user, HSteamPipe pipe, const char* version) = 0;
  virtual void* GetISteamUGC(HSteamUser user, HSteamPipe pipe, const char* version) = 0;
  virtual void* GetISteamAppList(HSteamUser user, HSteamPipe pipe, const char* version) = 0;
  virtual void* GetISteamMusic(HSteamUser user, HSteamPipe pipe, const char* version) = 0;
  virtual void* GetISteamMusicRemote(HSteamUser user, HSteamPipe pipe, const char* version) = 0;
  virtual void* GetISteamHTMLSurface(HSteamUser user, HSteamPipe pipe, const char* version) = 0;
  virtual void* GetISteamInventory(HSteamUser user, HSteamPipe pipe, const char* version) = 0;
  virtual void* GetISteamVideo(HSteamUser user, HSteamPipe pipe, const char* version) = 0;
};

// ---------------------------------------------------------------------------
// Entry points of the library, looked up by name.

using SteamAPI_Init_t = bool (*)();
using SteamAPI_InitSafe_t = bool (*)();
using SteamClient_t = ISteamClient* (*)();
using SteamAPI_RunCallbacks_t = void (*)();
using SteamAPI_Shutdown_t = void (*)();
using SteamAPI_GetHSteamUser_t = HSteamUser (*)();
using SteamAPI_GetHSteamPipe_t = HSteamPipe (*)();
using SteamAPI_RegisterCallback_t = void (*)(CCallbackBase* handler, int callbackId);
using SteamAPI_UnregisterCallback_t = void (*)(CCallbackBase* handler);
using SteamAPI_RegisterCallResult_t = void (*)(CCallbackBase* handler, SteamAPICall_t call);
using SteamAPI_UnregisterCallResult_t = void (*)(CCallbackBase* handler, SteamAPICall_t call);
