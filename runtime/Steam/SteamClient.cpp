#include "runtime/Steam/SteamClient.h"

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "host/win32/Process.h"
#include "host/win32/SharedLibrary.h"
#include "runtime/Main/CommandLine.h"
#include "runtime/Platform/Timing.h"
#include "runtime/Run/GameHeader.h"
#include "runtime/Steam/SteamFeatures.h"
#include "runtime/Support/Console.h"

bool g_bSteamInitialised = false;
bool g_bSteamInitAttempted = false;
bool g_bSteamInitFailed = false;
const char* g_pSteamInitError = nullptr;

namespace {

constexpr const char* kLibraryName = "steam_api.dll";
constexpr int64_t kShutdownPause = 1'000'000;  // microseconds

struct EntryPoints {
  SteamAPI_Init_t init = nullptr;
  SteamAPI_InitSafe_t initSafe = nullptr;
  SteamClient_t client = nullptr;
  SteamAPI_RunCallbacks_t runCallbacks = nullptr;
  SteamAPI_Shutdown_t shutdown = nullptr;
  SteamAPI_GetHSteamUser_t getUser = nullptr;
  SteamAPI_GetHSteamPipe_t getPipe = nullptr;
  SteamAPI_RegisterCallback_t registerCallback = nullptr;
  SteamAPI_UnregisterCallback_t unregisterCallback = nullptr;
  SteamAPI_RegisterCallResult_t registerCallResult = nullptr;
  SteamAPI_UnregisterCallResult_t unregisterCallResult = nullptr;
};

class ScreenshotCallbacks {
 public:
  ScreenshotCallbacks() : callback_(this, &ScreenshotCallbacks::OnRequested) {}
  void OnRequested(ScreenshotRequested_t*) { requested = true; }
  bool requested = false;

 private:
  CCallback<ScreenshotRequested_t, ScreenshotCallbacks> callback_;
};

class CSteamFriendsCallbacks {
 public:
  CSteamFriendsCallbacks() : callback_(this, &CSteamFriendsCallbacks::OnOverlay) {}
  void OnOverlay(GameOverlayActivated_t* record) {
    overlayActive = record->active != 0;
    OutputConsole->Output(overlayActive ? "Steam overlay now active\n" : "Steam overlay now inactive\n");
  }
  bool overlayActive = false;

 private:
  CCallback<GameOverlayActivated_t, CSteamFriendsCallbacks> callback_;
};

std::set<CCallbackBase*>& LiveCallResults() {
  static std::set<CCallbackBase*> live;
  return live;
}

// After the features' tear-down, what is left are one-shot handlers whose
// results will never come.
void DeletePendingCallResults() {
  while (!LiveCallResults().empty()) delete *LiveCallResults().begin();
}

struct ClientState {
  StoreClientOpener opener = nullptr;
  std::unique_ptr<StoreClientLibrary> library;
  EntryPoints entry;
  bool entryPointMissing = false;
  std::unique_ptr<SteamInterfaces> interfaces;
  std::unique_ptr<ScreenshotCallbacks> screenshots;
  std::unique_ptr<CSteamFriendsCallbacks> friends;
};
ClientState client;

const SteamInterfaces kNoInterfaces;

class HostStoreLibrary final : public StoreClientLibrary {
 public:
  explicit HostStoreLibrary(void* handle) : handle_(handle) {}
  ~HostStoreLibrary() override { HostFreeLibrary(handle_); }
  void* FindEntryPoint(const char* name) override { return HostFindSymbol(handle_, name); }

 private:
  void* handle_;
};

// The running executable's folder, without a trailing separator.
std::string ExecutableFolder() {
  std::string folder = HostFolderOf(GetExecutablePath());
  while (!folder.empty() && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
  return folder;
}

// From the executable's folder, as the system's search would look first.
std::unique_ptr<StoreClientLibrary> OpenWithHost(const char* name, int32_t* errorCode) {
  void* handle = HostLoadLibrary(ExecutableFolder() + "/" + name, nullptr);
  if (handle == nullptr) {
    *errorCode = 126;  // the module was not found
    return nullptr;
  }
  return std::make_unique<HostStoreLibrary>(handle);
}

template <typename Function>
void LookUp(const char* name, Function& slot) {
  slot = reinterpret_cast<Function>(client.library->FindEntryPoint(name));
  if (slot == nullptr) {
    OutputConsole->Output("ERROR: Failed to find function %s error %d\n", name, 127);
    client.entryPointMissing = true;
  }
}

void FreeLibrary() {
  client.library.reset();
  client.entry = EntryPoints();
}

void WarningHook(int32_t, const char* text) { OutputConsole->Output("%s", text != nullptr ? text : ""); }

template <typename T>
bool Got(T*& field, void* value) {
  field = static_cast<T*>(value);
  return value != nullptr;
}

// Asks for every interface in the client's order and stops at the first it
// does not give.
bool Steam_GetInterfaces() {
  ISteamClient* c = client.entry.client();
  if (c == nullptr) return false;
  const HSteamUser u = client.entry.getUser();
  const HSteamPipe p = client.entry.getPipe();
  SteamInterfaces& i = *client.interfaces;
  return Got(i.user, c->GetISteamUser(u, p, "SteamUser018")) &&
         Got(i.friends, c->GetISteamFriends(u, p, "SteamFriends015")) &&
         Got(i.utils, c->GetISteamUtils(p, "SteamUtils007")) &&
         Got(i.matchmaking, c->GetISteamMatchmaking(u, p, "SteamMatchMaking009")) &&
         Got(i.matchmakingServers, c->GetISteamMatchmakingServers(u, p, "SteamMatchMakingServers002")) &&
         Got(i.userStats, c->GetISteamUserStats(u, p, "STEAMUSERSTATS_INTERFACE_VERSION011")) &&
         Got(i.apps, c->GetISteamApps(u, p, "STEAMAPPS_INTERFACE_VERSION007")) &&
         Got(i.networking, c->GetISteamNetworking(u, p, "SteamNetworking005")) &&
         Got(i.remoteStorage, c->GetISteamRemoteStorage(u, p, "STEAMREMOTESTORAGE_INTERFACE_VERSION013")) &&
         Got(i.screenshots, c->GetISteamScreenshots(u, p, "STEAMSCREENSHOTS_INTERFACE_VERSION002")) &&
         Got(i.http, c->GetISteamHTTP(u, p, "STEAMHTTP_INTERFACE_VERSION002")) &&
         Got(i.unifiedMessages, c->GetISteamUnifiedMessages(u, p, "STEAMUNIFIEDMESSAGES_INTERFACE_VERSION001")) &&
         Got(i.controller, c->GetISteamController(u, p, "SteamController003")) &&
         Got(i.ugc, c->GetISteamUGC(u, p, "STEAMUGC_INTERFACE_VERSION007")) &&
         Got(i.appList, c->GetISteamAppList(u, p, "STEAMAPPLIST_INTERFACE_VERSION001")) &&
         Got(i.music, c->GetISteamMusic(u, p, "STEAMMUSIC_INTERFACE_VERSION001")) &&
         Got(i.musicRemote, c->GetISteamMusicRemote(u, p, "STEAMMUSICREMOTE_INTERFACE_VERSION001")) &&
         Got(i.htmlSurface, c->GetISteamHTMLSurface(u, p, "STEAMHTMLSURFACE_INTERFACE_VERSION_003")) &&
         Got(i.inventory, c->GetISteamInventory(u, p, "STEAMINVENTORY_INTERFACE_V001")) &&
         Got(i.video, c->GetISteamVideo(u, p, "STEAMVIDEO_INTERFACE_V001"));
}

bool _steamInit() {
  OutputConsole->Output("Steam - SteamAPI_InitSafe\n");
  if (!client.entry.initSafe()) {
    OutputConsole->Output("SteamAPI_InitSafe() failed\n");
    g_pSteamInitError = "Steam must be running to play this game (SteamAPI_InitSafe() failed)";
    return false;
  }
  // A client that offers no client object at all cannot be used: stop here
  // instead of starting features over missing interfaces.
  ISteamClient* steamClient = client.entry.client();
  if (steamClient == nullptr) {
    g_pSteamInitError = "Steam client offered no interfaces";
    return false;
  }
  client.interfaces = std::make_unique<SteamInterfaces>();
  Steam_GetInterfaces();
  OutputConsole->Output("Steam - SteamClient()->SetWarningMessageHook()\n");
  steamClient->SetWarningMessageHook(WarningHook);
  OutputConsole->Output("Steam - Steam_UserStats_Init()\n");
  Steam_UserStats_Init();
  OutputConsole->Output("Steam - Steam_RemoteStorage_Init()\n");
  Steam_RemoteStorage_Init();
  OutputConsole->Output("Steam - Steam_Screenshots_Init()\n");
  client.screenshots = std::make_unique<ScreenshotCallbacks>();
  if (Steam().screenshots != nullptr) Steam().screenshots->HookScreenshots(true);
  OutputConsole->Output("Steam - Steam_Friends_Init()\n");
  client.friends = std::make_unique<CSteamFriendsCallbacks>();
  OutputConsole->Output("Steam - Steam_UGC_Init()\n");
  Steam_UGC_Init();
  g_bSteamInitialised = true;
  OutputConsole->Output("g_bSteamInitialised being set to true");
  return true;
}

void WriteAppIdFile(const std::string& path, int32_t appId) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    OutputConsole->Output("Failed to open %s\n", path.c_str());
    return;
  }
  std::fprintf(file, "%d", appId);
  std::fclose(file);
}

}  // namespace

void SetStoreClientOpener(StoreClientOpener opener) { client.opener = opener; }

const SteamInterfaces& Steam() { return client.interfaces ? *client.interfaces : kNoInterfaces; }

bool LoadSteamLib() {
  int32_t errorCode = 0;
  client.library = (client.opener != nullptr ? client.opener : OpenWithHost)(kLibraryName, &errorCode);
  if (!client.library) {
    OutputConsole->Output("ERROR: Failed to load steam_api.dll error %d\n", errorCode);
    g_pSteamInitError = "Error loading steam_api.dll";
    return false;
  }
  EntryPoints& entry = client.entry;
  LookUp("SteamAPI_Init", entry.init);
  LookUp("SteamAPI_InitSafe", entry.initSafe);
  LookUp("SteamClient", entry.client);
  LookUp("SteamAPI_RunCallbacks", entry.runCallbacks);
  LookUp("SteamAPI_Shutdown", entry.shutdown);
  LookUp("SteamAPI_GetHSteamUser", entry.getUser);
  LookUp("SteamAPI_GetHSteamPipe", entry.getPipe);
  LookUp("SteamAPI_RegisterCallback", entry.registerCallback);
  LookUp("SteamAPI_UnregisterCallback", entry.unregisterCallback);
  LookUp("SteamAPI_RegisterCallResult", entry.registerCallResult);
  LookUp("SteamAPI_UnregisterCallResult", entry.unregisterCallResult);
  if (client.entryPointMissing) {
    g_pSteamInitError = "Failed to find steam api functions";
    return false;
  }
  return true;
}

void Steam_Init() {
  if (g_bSteamInitialised || g_bSteamInitFailed) {
    OutputConsole->Output("Steam already initialised\n");
    return;
  }
  const int32_t appId = GameHeader.storeAppId;
  if (appId == 0) return;
  char path[1024];
  std::snprintf(path, sizeof(path), "%s/steam_appid.txt", ExecutableFolder().c_str());
  OutputConsole->Output("steamfile:%s\n", path);
  g_bSteamInitAttempted = true;
  if (appId < 0) {
    OutputConsole->Output("Steam being initialised with appId %d\n", -appId);
  } else {
    WriteAppIdFile(path, appId);
  }
  OutputConsole->Output("Steam_Init\n");
  if (LoadSteamLib()) {
    const bool started = _steamInit();
    OutputConsole->Output("Steam_Init\n");
    if (started) {
      OutputConsole->Output("LoadSteamLib and _steamInit both ok\n");
      return;
    }
  } else {
    OutputConsole->Output("Failed LoadSteamLib() call: %s\n", g_pSteamInitError);
  }
  g_bSteamInitFailed = true;
  if (g_pSteamInitError != nullptr) {
    OutputConsole->Output("SteamInit failed: %s\n", g_pSteamInitError);
  } else {
    OutputConsole->Output("SteamInit failed with no msg\n");
  }
  FreeLibrary();
}

bool Steam_IsInitialised() { return g_bSteamInitialised; }

void Steam_Update() {
  if (!g_bSteamInitialised) return;
  client.entry.runCallbacks();
  if (!Steam_StatsReceived() || !Steam_StatsStorePending() || Steam().userStats == nullptr) return;
  OutputConsole->Output("StoreStats called\n");
  if (Steam().userStats->StoreStats()) Steam_ClearStatsStorePending();
}

void Steam_Shutdown() {
  if (!g_bSteamInitialised) {
    DebugConsole->Output("Not shutting down steam as it is not initialised\n");
    return;
  }
  DebugConsole->Output("Steam_Shutdown1\n");
  Steam_UserStats_Final();
  DebugConsole->Output("Steam_Shutdown2\n");
  Steam_RemoteStorage_Final();
  DebugConsole->Output("Steam_Shutdown3\n");
  client.screenshots.reset();
  DebugConsole->Output("Steam_Shutdown4\n");
  client.friends.reset();
  DebugConsole->Output("Steam_Shutdown5\n");
  Steam_UGC_Final();
  DeletePendingCallResults();
  DebugConsole->Output("Steam_Shutdown6\n");
  client.entry.shutdown();
  DebugConsole->Output("Steam_Shutdown7\n");
  g_bSteamInitialised = false;
  DebugConsole->Output("Steam_Shutdown8\n");
  client.interfaces.reset();
  FreeLibrary();
  DebugConsole->Output("Steam_Shutdown9\n");
  SleepMicroseconds(kShutdownPause);
}

uint64_t Steam_GetUserSteamID() { return Steam().user != nullptr ? Steam().user->GetSteamID() : 0; }
AppId_t Steam_AppId() { return Steam().utils != nullptr ? Steam().utils->GetAppID() : 0; }
bool Steam_IsOwnGameId(uint64_t gameId) { return (gameId >> 32) == 0 && uint32_t(gameId) == Steam_AppId(); }

bool Steam_OverlayActive() { return client.friends && client.friends->overlayActive; }

bool Steam_TakeScreenshotRequest() {
  if (!client.screenshots || !client.screenshots->requested) return false;
  client.screenshots->requested = false;
  return true;
}

void Steam_ArmCallResult(CCallbackBase* handler, SteamAPICall_t call, SteamAPICall_t* held) {
  Steam_DisarmCallResult(handler, held);
  if (call == 0 || client.entry.registerCallResult == nullptr) return;
  *held = call;
  handler->registered = true;
  client.entry.registerCallResult(handler, call);
}

void Steam_DisarmCallResult(CCallbackBase* handler, SteamAPICall_t* held) {
  if (*held != 0 && handler->registered && client.entry.unregisterCallResult != nullptr) {
    client.entry.unregisterCallResult(handler, *held);
  }
  handler->registered = false;
  *held = 0;
}

void Steam_RegisterCallback(CCallbackBase* handler, int callbackId) {
  handler->callbackId = callbackId;
  if (client.entry.registerCallback == nullptr) return;
  handler->registered = true;
  client.entry.registerCallback(handler, callbackId);
}

void Steam_UnregisterCallback(CCallbackBase* handler) {
  if (handler->registered && client.entry.unregisterCallback != nullptr) client.entry.unregisterCallback(handler);
  handler->registered = false;
}

void Steam_TrackCallResult(CCallbackBase* handler, bool alive) {
  if (alive) {
    LiveCallResults().insert(handler);
  } else {
    LiveCallResults().erase(handler);
  }
}

void Steam_Reset() {
  if (g_bSteamInitialised) {
    Steam_UserStats_Final();
    Steam_RemoteStorage_Final();
    Steam_UGC_Final();
    DeletePendingCallResults();
  }
  client.screenshots.reset();
  client.friends.reset();
  client.interfaces.reset();
  FreeLibrary();
  client.entryPointMissing = false;
  g_bSteamInitialised = g_bSteamInitAttempted = g_bSteamInitFailed = false;
  g_pSteamInitError = nullptr;
}
