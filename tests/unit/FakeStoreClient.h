// A fake store client behind the store client's opener: the entry points,
// the client object and the interfaces the runtime calls, with recorded
// calls, settable answers, and callbacks and call results that the fake's
// RunCallbacks delivers like the real client's pump.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "runtime/Steam/SteamClient.h"

class FakeStoreClient final : public ISteamClient,
                              public ISteamUser,
                              public ISteamFriends,
                              public ISteamUtils,
                              public ISteamUserStats,
                              public ISteamApps,
                              public ISteamRemoteStorage,
                              public ISteamScreenshots,
                              public ISteamUGC {
 public:
  static FakeStoreClient*& Current() {
    static FakeStoreClient* current = nullptr;
    return current;
  }

  // --- What the test sets ----------------------------------------------------
  bool initSafe = true;
  bool offersClient = true;
  bool offersUgc = true;
  // Items: subscribed ids, each installed in its folder (a legacy item's is
  // a file path); a query's results, of which readable ones have details.
  std::vector<PublishedFileId_t> subscribed;
  std::map<PublishedFileId_t, std::string> installedFolders;
  std::set<PublishedFileId_t> legacyItems;
  std::vector<bool> queryResultReadable;
  std::vector<std::string> lastTags;
  bool loggedOn = true;
  bool storeStatsAnswer = true;
  AppId_t appId = 480;
  uint64_t steamId = 0x0110000100000042ull;
  std::set<std::string> missingEntryPoints;
  std::set<std::string> knownAchievements{"ACH_WIN", "ACH_LOSE"};
  std::set<std::string> achieved;
  std::map<std::string, int32_t> intStats;
  std::map<std::string, std::vector<char>> cloud;

  // --- What the runtime did -----------------------------------------------------
  std::vector<std::string> calls;

  // Queues a broadcast callback for the next RunCallbacks.
  template <typename Record>
  void Broadcast(const Record& record) {
    std::vector<char> bytes(sizeof(Record));
    std::memcpy(bytes.data(), &record, sizeof(Record));
    broadcasts_.push_back({Record::kCallbackId, std::move(bytes)});
  }
  // Completes a call for the next RunCallbacks.
  template <typename Record>
  void Complete(SteamAPICall_t call, const Record& record, bool ioFailure = false) {
    std::vector<char> bytes(sizeof(Record));
    std::memcpy(bytes.data(), &record, sizeof(Record));
    results_[call] = {std::move(bytes), ioFailure};
  }
  SteamAPICall_t lastCall = 0;

  // --- Entry points -------------------------------------------------------------
  static void* Entry(const char* name) {
    FakeStoreClient* fake = Current();
    if (fake == nullptr || fake->missingEntryPoints.count(name) != 0) return nullptr;
    static const std::map<std::string, void*> entries = {
        {"SteamAPI_Init", reinterpret_cast<void*>(+[]() { return true; })},
        {"SteamAPI_InitSafe", reinterpret_cast<void*>(+[]() { return Current()->initSafe; })},
        {"SteamClient", reinterpret_cast<void*>(+[]() -> ISteamClient* {
           return Current()->offersClient ? Current() : nullptr;
         })},
        {"SteamAPI_RunCallbacks", reinterpret_cast<void*>(+[]() { Current()->RunCallbacks(); })},
        {"SteamAPI_Shutdown", reinterpret_cast<void*>(+[]() { Current()->calls.push_back("Shutdown"); })},
        {"SteamAPI_GetHSteamUser", reinterpret_cast<void*>(+[]() -> HSteamUser { return 1; })},
        {"SteamAPI_GetHSteamPipe", reinterpret_cast<void*>(+[]() -> HSteamPipe { return 2; })},
        {"SteamAPI_RegisterCallback", reinterpret_cast<void*>(+[](CCallbackBase* handler, int id) {
           Current()->callbacks_.insert({id, handler});
         })},
        {"SteamAPI_UnregisterCallback", reinterpret_cast<void*>(+[](CCallbackBase* handler) {
           auto& callbacks = Current()->callbacks_;
           for (auto it = callbacks.begin(); it != callbacks.end();) {
             it = it->second == handler ? callbacks.erase(it) : std::next(it);
           }
         })},
        {"SteamAPI_RegisterCallResult", reinterpret_cast<void*>(+[](CCallbackBase* handler, SteamAPICall_t call) {
           Current()->armed_[call] = handler;
         })},
        {"SteamAPI_UnregisterCallResult", reinterpret_cast<void*>(+[](CCallbackBase*, SteamAPICall_t call) {
           Current()->armed_.erase(call);
         })},
    };
    const auto found = entries.find(name);
    return found != entries.end() ? found->second : nullptr;
  }

  class Library final : public StoreClientLibrary {
   public:
    void* FindEntryPoint(const char* name) override { return Entry(name); }
  };
  static std::unique_ptr<StoreClientLibrary> Open(const char* name, int32_t* errorCode) {
    if (Current() == nullptr || std::strcmp(name, "steam_api.dll") != 0) {
      *errorCode = 126;
      return nullptr;
    }
    return std::make_unique<Library>();
  }

  void RunCallbacks() {
    auto broadcasts = std::move(broadcasts_);
    broadcasts_.clear();
    for (auto& [id, bytes] : broadcasts) {
      auto range = callbacks_.equal_range(id);
      std::vector<CCallbackBase*> handlers;
      for (auto it = range.first; it != range.second; ++it) handlers.push_back(it->second);
      for (CCallbackBase* handler : handlers) handler->Run(bytes.data());
    }
    auto results = std::move(results_);
    results_.clear();
    for (auto& [call, result] : results) {
      const auto found = armed_.find(call);
      if (found == armed_.end()) continue;
      CCallbackBase* handler = found->second;
      armed_.erase(found);
      handler->Run(result.bytes.data(), result.ioFailure, call);
    }
  }
  size_t ArmedCount() const { return armed_.size(); }

  // --- ISteamClient -------------------------------------------------------------
  void SetWarningMessageHook(WarningHook) override {}
  void* GetISteamUser(HSteamUser, HSteamPipe, const char*) override { return static_cast<ISteamUser*>(this); }
  void* GetISteamFriends(HSteamUser, HSteamPipe, const char*) override { return static_cast<ISteamFriends*>(this); }
  void* GetISteamUtils(HSteamPipe, const char*) override { return static_cast<ISteamUtils*>(this); }
  void* GetISteamMatchmaking(HSteamUser, HSteamPipe, const char*) override { return this; }
  void* GetISteamMatchmakingServers(HSteamUser, HSteamPipe, const char*) override { return this; }
  void* GetISteamUserStats(HSteamUser, HSteamPipe, const char*) override {
    return static_cast<ISteamUserStats*>(this);
  }
  void* GetISteamApps(HSteamUser, HSteamPipe, const char*) override { return static_cast<ISteamApps*>(this); }
  void* GetISteamNetworking(HSteamUser, HSteamPipe, const char*) override { return this; }
  void* GetISteamRemoteStorage(HSteamUser, HSteamPipe, const char*) override {
    return static_cast<ISteamRemoteStorage*>(this);
  }
  void* GetISteamScreenshots(HSteamUser, HSteamPipe, const char*) override {
    return static_cast<ISteamScreenshots*>(this);
  }
  void* GetISteamHTTP(HSteamUser, HSteamPipe, const char*) override { return this; }
  void* GetISteamUnifiedMessages(HSteamUser, HSteamPipe, const char*) override { return this; }
  void* GetISteamController(HSteamUser, HSteamPipe, const char*) override { return this; }
  void* GetISteamUGC(HSteamUser, HSteamPipe, const char*) override {
    return offersUgc ? static_cast<ISteamUGC*>(this) : nullptr;
  }
  void* GetISteamAppList(HSteamUser, HSteamPipe, const char*) override { return this; }
  void* GetISteamMusic(HSteamUser, HSteamPipe, const char*) override { return this; }
  void* GetISteamMusicRemote(HSteamUser, HSteamPipe, const char*) override { return this; }
  void* GetISteamHTMLSurface(HSteamUser, HSteamPipe, const char*) override { return this; }
  void* GetISteamInventory(HSteamUser, HSteamPipe, const char*) override { return this; }
  void* GetISteamVideo(HSteamUser, HSteamPipe, const char*) override { return this; }

  // --- ISteamUser, ISteamFriends, ISteamUtils, ISteamApps ------------------------
  bool BLoggedOn() override { return loggedOn; }
  uint64_t GetSteamID() override { return steamId; }
  const char* GetPersonaName() override { return "Pilot"; }
  const char* GetFriendPersonaName(uint64_t user) override { return user == 7 ? "Ace \"Red\"" : "Wing"; }
  void ActivateGameOverlay(const char* dialog) override { calls.push_back(std::string("overlay ") + dialog); }
  void ActivateGameOverlayToWebPage(const char* url) override { calls.push_back(std::string("web ") + url); }
  void ActivateGameOverlayToStore(AppId_t, int32_t) override {}
  void ActivateGameOverlayToUser(const char*, uint64_t) override {}
  bool RequestUserInformation(uint64_t, bool) override { return false; }
  AppId_t GetAppID() override { return appId; }
  bool IsOverlayEnabled() override { return true; }
  const char* GetCurrentGameLanguage() override { return "french"; }
  const char* GetAvailableGameLanguages() override { return "english,french"; }

  // --- ISteamUserStats ------------------------------------------------------------
  bool RequestCurrentStats() override {
    calls.push_back("RequestCurrentStats");
    return true;
  }
  bool GetAchievement(const char* name, bool* value) override {
    if (knownAchievements.count(name) == 0) return false;
    *value = achieved.count(name) != 0;
    return true;
  }
  bool SetAchievement(const char* name) override {
    calls.push_back(std::string("SetAchievement ") + name);
    if (knownAchievements.count(name) == 0) return false;
    achieved.insert(name);
    return true;
  }
  bool ClearAchievement(const char* name) override { return achieved.erase(name) != 0; }
  bool GetStat(const char* name, int32_t* value) override {
    const auto found = intStats.find(name);
    if (found == intStats.end()) return false;
    *value = found->second;
    return true;
  }
  bool GetStat(const char*, float*) override { return false; }
  bool SetStat(const char* name, int32_t value) override {
    intStats[name] = value;
    return true;
  }
  bool SetStat(const char*, float) override { return false; }
  bool UpdateAvgRateStat(const char*, float, double) override { return false; }
  bool StoreStats() override {
    calls.push_back("StoreStats");
    return storeStatsAnswer;
  }
  bool ResetAllStats(bool) override { return true; }
  SteamAPICall_t FindLeaderboard(const char* name) override {
    calls.push_back(std::string("FindLeaderboard ") + name);
    return ++lastCall;
  }
  SteamAPICall_t FindOrCreateLeaderboard(const char* name, int32_t, int32_t) override {
    calls.push_back(std::string("FindOrCreateLeaderboard ") + name);
    return ++lastCall;
  }
  const char* GetLeaderboardName(SteamLeaderboard_t) override { return "board"; }
  SteamAPICall_t UploadLeaderboardScore(SteamLeaderboard_t, int32_t method, int32_t score, const int32_t*,
                                        int32_t count) override {
    calls.push_back("Upload " + std::to_string(score) + " method " + std::to_string(method) + " details " +
                    std::to_string(count));
    return ++lastCall;
  }
  SteamAPICall_t DownloadLeaderboardEntries(SteamLeaderboard_t, int32_t type, int32_t start, int32_t end) override {
    calls.push_back("Download " + std::to_string(type) + " " + std::to_string(start) + " " + std::to_string(end));
    return ++lastCall;
  }
  bool GetDownloadedLeaderboardEntry(SteamLeaderboardEntries_t, int32_t index, LeaderboardEntry_t* entry,
                                     int32_t* details, int32_t) override {
    *entry = LeaderboardEntry_t{uint64_t(index == 0 ? 7 : 8), index + 1, 1000 - index, index == 0 ? 1 : 0, 0};
    details[0] = 0x41424344;
    return true;
  }

  // --- ISteamRemoteStorage ----------------------------------------------------------
  bool FileWrite(const char* name, const void* data, int32_t length) override {
    calls.push_back(std::string("FileWrite ") + name);
    cloud[name].assign(static_cast<const char*>(data), static_cast<const char*>(data) + length);
    return true;
  }
  int32_t FileRead(const char* name, void* data, int32_t length) override {
    const std::vector<char>& bytes = cloud[name];
    const int32_t n = std::min<int32_t>(length, int32_t(bytes.size()));
    std::memcpy(data, bytes.data(), size_t(n));
    return n;
  }
  bool FileForget(const char* name) override {
    calls.push_back(std::string("FileForget ") + name);
    return true;
  }
  bool FileDelete(const char* name) override { return cloud.erase(name) != 0; }
  SteamAPICall_t FileShare(const char* name) override {
    calls.push_back(std::string("FileShare ") + name);
    return ++lastCall;
  }
  bool SetSyncPlatforms(const char* name, uint32_t) override {
    calls.push_back(std::string("SetSyncPlatforms ") + name);
    return true;
  }
  bool FileExists(const char* name) override { return cloud.count(name) != 0; }
  bool FilePersisted(const char* name) override { return cloud.count(name) != 0; }
  int32_t GetFileSize(const char* name) override {
    return cloud.count(name) != 0 ? int32_t(cloud[name].size()) : 0;
  }
  bool GetQuota(int32_t* total, int32_t* available) override {
    *total = 1000;
    *available = 600;
    return true;
  }
  bool IsCloudEnabledForAccount() override { return true; }
  bool IsCloudEnabledForApp() override { return false; }
  SteamAPICall_t PublishWorkshopFile(const char* file, const char*, AppId_t, const char*, const char*, int32_t,
                                     const void*, int32_t) override {
    calls.push_back(std::string("Publish ") + file);
    return ++lastCall;
  }
  SteamAPICall_t UGCDownloadToLocation(UGCHandle_t content, const char* location, uint32_t) override {
    calls.push_back("Download " + std::to_string(content) + " to " + location);
    return ++lastCall;
  }

  // --- ISteamUGC ------------------------------------------------------------------------
  SteamAPICall_t CreateItem(AppId_t, int32_t) override { return ++lastCall; }
  UGCUpdateHandle_t StartItemUpdate(AppId_t, PublishedFileId_t item) override { return item + 1000; }
  bool SetItemTitle(UGCUpdateHandle_t, const char*) override { return true; }
  bool SetItemDescription(UGCUpdateHandle_t, const char*) override { return true; }
  bool SetItemVisibility(UGCUpdateHandle_t, int32_t) override { return true; }
  bool SetItemTags(UGCUpdateHandle_t, const SteamParamStringArray_t* tags) override {
    lastTags.assign(tags->strings, tags->strings + tags->count);
    return true;
  }
  bool SetItemContent(UGCUpdateHandle_t, const char*) override { return true; }
  bool SetItemPreview(UGCUpdateHandle_t, const char*) override { return true; }
  SteamAPICall_t SubmitItemUpdate(UGCUpdateHandle_t, const char*) override { return ++lastCall; }
  int32_t GetItemUpdateProgress(UGCUpdateHandle_t, uint64_t* processed, uint64_t* total) override {
    *processed = 5;
    *total = 10;
    return 3;
  }
  UGCQueryHandle_t CreateQueryUserUGCRequest(uint32_t, int32_t, int32_t, int32_t, AppId_t, AppId_t,
                                             uint32_t) override {
    return 500;
  }
  UGCQueryHandle_t CreateQueryAllUGCRequest(int32_t, int32_t, AppId_t, AppId_t, uint32_t) override { return 501; }
  bool AddRequiredTag(UGCQueryHandle_t, const char*) override { return true; }
  bool AddExcludedTag(UGCQueryHandle_t, const char*) override { return true; }
  bool SetReturnLongDescription(UGCQueryHandle_t, bool) override { return true; }
  bool SetReturnTotalOnly(UGCQueryHandle_t, bool) override { return true; }
  bool SetAllowCachedResponse(UGCQueryHandle_t, uint32_t) override { return true; }
  bool SetCloudFileNameFilter(UGCQueryHandle_t, const char*) override { return true; }
  bool SetMatchAnyTag(UGCQueryHandle_t, bool) override { return true; }
  bool SetSearchText(UGCQueryHandle_t, const char*) override { return true; }
  bool SetRankedByTrendDays(UGCQueryHandle_t, uint32_t) override { return true; }
  SteamAPICall_t SendQueryUGCRequest(UGCQueryHandle_t query) override {
    calls.push_back("SendQuery " + std::to_string(query));
    return ++lastCall;
  }
  bool GetQueryUGCResult(UGCQueryHandle_t, uint32_t index, SteamUGCDetails_t* details) override {
    if (index >= queryResultReadable.size() || !queryResultReadable[index]) return false;
    *details = SteamUGCDetails_t{};
    details->publishedFileId = 9000 + index;
    details->result = kStoreResultOK;
    std::snprintf(details->title, sizeof(details->title), "Item %u", index);
    return true;
  }
  bool ReleaseQueryUGCRequest(UGCQueryHandle_t query) override {
    calls.push_back("ReleaseQuery " + std::to_string(query));
    return true;
  }
  SteamAPICall_t RequestUGCDetails(PublishedFileId_t, uint32_t) override { return ++lastCall; }
  SteamAPICall_t SubscribeItem(PublishedFileId_t) override { return ++lastCall; }
  SteamAPICall_t UnsubscribeItem(PublishedFileId_t) override { return 0; }  // refused
  uint32_t GetNumSubscribedItems() override { return uint32_t(subscribed.size()); }
  uint32_t GetSubscribedItems(PublishedFileId_t* items, uint32_t maxEntries) override {
    const uint32_t n = std::min<uint32_t>(maxEntries, uint32_t(subscribed.size()));
    std::copy(subscribed.begin(), subscribed.begin() + n, items);
    return n;
  }
  uint32_t GetItemState(PublishedFileId_t item) override {
    uint32_t state = installedFolders.count(item) != 0 ? kItemStateInstalled : 0;
    if (legacyItems.count(item) != 0) state |= kItemStateLegacy;
    return state;
  }
  bool GetItemInstallInfo(PublishedFileId_t item, uint64_t* size, char* folder, uint32_t folderSize,
                          uint32_t* stamp) override {
    const auto found = installedFolders.find(item);
    if (found == installedFolders.end()) return false;
    *size = 123;
    *stamp = 0;
    std::snprintf(folder, folderSize, "%s", found->second.c_str());
    return true;
  }
  bool GetItemDownloadInfo(PublishedFileId_t item, uint64_t* downloaded, uint64_t* total) override {
    *downloaded = 1;
    *total = 2;
    return installedFolders.count(item) != 0;
  }

  // --- ISteamScreenshots --------------------------------------------------------------
  void HookScreenshots(bool) override { calls.push_back("HookScreenshots"); }
  ScreenshotHandle AddScreenshotToLibrary(const char* path, const char*, int32_t width, int32_t height) override {
    calls.push_back(std::string("Screenshot ") + path + " " + std::to_string(width) + "x" + std::to_string(height));
    return 77;
  }

 private:
  struct Result {
    std::vector<char> bytes;
    bool ioFailure;
  };
  std::vector<std::pair<int, std::vector<char>>> broadcasts_;
  std::multimap<int, CCallbackBase*> callbacks_;
  std::map<SteamAPICall_t, CCallbackBase*> armed_;
  std::map<SteamAPICall_t, Result> results_;
};
