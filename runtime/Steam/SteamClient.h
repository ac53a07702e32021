// The store client: loaded by name at run time only when the game data
// file's header carries a store application id, started, pumped once per
// step and shut down at exit. When it does not start the game runs without
// it and every store built-in answers its not-available result.
//
// The library is reached through an opener (the host's shared-library
// loader by default); tests put a fake client behind the same opener.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/Steam/SteamApi.h"

// A loaded client library: its entry points by name.
class StoreClientLibrary {
 public:
  virtual ~StoreClientLibrary() = default;
  virtual void* FindEntryPoint(const char* name) = 0;
};
// Opens the library by its name; null (with the system's error code) when
// it cannot be loaded.
using StoreClientOpener = std::unique_ptr<StoreClientLibrary> (*)(const char* name, int32_t* errorCode);
// Null restores the host's loader.
void SetStoreClientOpener(StoreClientOpener opener);

// The client interfaces, null for any the client did not give.
struct SteamInterfaces {
  ISteamUser* user = nullptr;
  ISteamFriends* friends = nullptr;
  ISteamUtils* utils = nullptr;
  void* matchmaking = nullptr;
  ISteamUserStats* userStats = nullptr;
  ISteamApps* apps = nullptr;
  void* matchmakingServers = nullptr;
  void* networking = nullptr;
  ISteamRemoteStorage* remoteStorage = nullptr;
  ISteamScreenshots* screenshots = nullptr;
  void* http = nullptr;
  void* unifiedMessages = nullptr;
  void* controller = nullptr;
  ISteamUGC* ugc = nullptr;
  void* appList = nullptr;
  void* music = nullptr;
  void* musicRemote = nullptr;
  void* htmlSurface = nullptr;
  void* inventory = nullptr;
  void* video = nullptr;
};
const SteamInterfaces& Steam();

extern bool g_bSteamInitialised;
extern bool g_bSteamInitAttempted;
extern bool g_bSteamInitFailed;
extern const char* g_pSteamInitError;

void Steam_Init();
bool LoadSteamLib();
bool Steam_IsInitialised();
void Steam_Update();
void Steam_Shutdown();
uint64_t Steam_GetUserSteamID();
// The running application id (ISteamUtils::GetAppID), 0 without utils.
AppId_t Steam_AppId();
// Whether a callback's game id names the running application (upper 32
// bits zero).
bool Steam_IsOwnGameId(uint64_t gameId);

// State flags of the overlay and screenshot handlers.
bool Steam_OverlayActive();
// True once per screenshot request of the overlay.
bool Steam_TakeScreenshotRequest();

// Arms a call-result handler on a call (a handle of 0 arms nothing; arming
// first disarms a handle still held), and disarms it.
void Steam_ArmCallResult(CCallbackBase* handler, SteamAPICall_t call, SteamAPICall_t* held);
void Steam_DisarmCallResult(CCallbackBase* handler, SteamAPICall_t* held);
// Registers and unregisters a broadcast callback under its id.
void Steam_RegisterCallback(CCallbackBase* handler, int callbackId);
void Steam_UnregisterCallback(CCallbackBase* handler);

// Back to the state at start, nothing loaded (tests, a new life).
void Steam_Reset();

// Call-result handlers that are alive: the shut-down deletes the one-shot
// handlers whose results never came.
void Steam_TrackCallResult(CCallbackBase* handler, bool alive);

// A broadcast callback of one parameter record bound to a member function.
template <typename Record, typename Owner>
class CCallback final : public CCallbackBase {
 public:
  using Method = void (Owner::*)(Record* record);
  CCallback(Owner* owner, Method method) : owner_(owner), method_(method) {
    Steam_RegisterCallback(this, Record::kCallbackId);
  }
  ~CCallback() override {
    if (registered) Steam_UnregisterCallback(this);
  }
  void Run(void* parameter) override { (owner_->*method_)(static_cast<Record*>(parameter)); }
  void Run(void* parameter, bool, SteamAPICall_t) override { Run(parameter); }
  int GetCallbackSizeBytes() override { return int(sizeof(Record)); }

 private:
  Owner* owner_;
  Method method_;
};

// The result of one asynchronous call: a one-shot handler that runs its
// own OnResult and usually deletes itself there.
template <typename Record>
class CCallResult : public CCallbackBase {
 public:
  CCallResult() {
    callbackId = Record::kCallbackId;
    Steam_TrackCallResult(this, true);
  }
  ~CCallResult() override {
    Steam_DisarmCallResult(this, &call_);
    Steam_TrackCallResult(this, false);
  }
  void Arm(SteamAPICall_t call) { Steam_ArmCallResult(this, call, &call_); }
  void Run(void* parameter) override { Run(parameter, false, call_); }
  void Run(void* parameter, bool ioFailure, SteamAPICall_t) override {
    call_ = 0;
    registered = false;
    OnResult(static_cast<Record*>(parameter), ioFailure);
  }
  int GetCallbackSizeBytes() override { return int(sizeof(Record)); }

 protected:
  virtual void OnResult(Record* record, bool ioFailure) = 0;

 private:
  SteamAPICall_t call_ = 0;
};
