// OS and system queries, URL opening, relaunching into another game data
// file, the release-mode switch and the extension stubs of the
// platform-services family; its built-in variables and platform constants.
#include <cstring>
#include <string>

#include "runtime/Base/Value.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Code/Constants.h"
#include "runtime/DataStructures/DsMap.h"
#include "runtime/DataStructures/DsRegistry.h"
#include "runtime/Extension/PlatformServices.h"
#include "runtime/Function/Function_Platform.h"
#include "runtime/Graphics_API/Legacy3D.h"
#include "runtime/Function/PlatformBuiltinTable.h"
#include "runtime/Graphics_API/DisplayDevice.h"
#include "runtime/Graphics_API/Window.h"
#include "runtime/IO/Sandbox.h"
#include "runtime/Main/CommandLine.h"
#include "runtime/Main/Relaunch.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Platform/Timing.h"
#include "runtime/Run/GameHeader.h"
#include "runtime/Support/Console.h"
#include "runtime/Support/Error.h"
#include "runtime/Variable/BuiltinVariables.h"

namespace {

constexpr size_t kMachineIdLimit = 2047;

// The family is registered once per life: more than once means the process
// restarted in place.
int32_t familyRegistrations = 0;

}  // namespace

bool BuiltinArgumentChecking = true;

namespace {

// ---------------------------------------------------------------------------
// System queries

void AddAdapterKeys(int32_t map) {
  const DXGI_ADAPTER_DESC& adapter = Display.adapter;
  CDS_Map* info = FindDsMap(map);
  info->AddKeyValue("video_adapter_description", 0, adapter.Description);
  info->AddKeyValue("video_adapter_vendorid", double(uint32_t(adapter.VendorId)), nullptr);
  info->AddKeyValue("video_adapter_deviceid", double(uint32_t(adapter.DeviceId)), nullptr);
  info->AddKeyValue("video_adapter_subsysid", double(uint32_t(adapter.SubSysId)), nullptr);
  info->AddKeyValue("video_adapter_revision", double(uint32_t(adapter.Revision)), nullptr);
  info->AddKeyValue("video_adapter_dedicatedvideomemory", double(uint32_t(adapter.DedicatedVideoMemory)), nullptr);
  info->AddKeyValue("video_adapter_dedicatedsystemmemory", double(uint32_t(adapter.DedicatedSystemMemory)), nullptr);
  info->AddKeyValue("video_adapter_sharedsystemmemory", double(uint32_t(adapter.SharedSystemMemory)), nullptr);
  ScriptValue key = MakeUndefinedValue();
  ScriptValue pointer = MakeUndefinedValue();
  for (const auto& [name, address] : {std::pair<const char*, void*>{"video_d3d11_device", GR_D3D_Device},
                                      std::pair<const char*, void*>{"video_d3d11_context", GR_D3D_Context}}) {
    AssignValueString(key, name);
    pointer.kind = KIND_PTR;
    pointer.flags = 0;
    pointer.pointer = address;
    info->Add(key, pointer);
  }
  FreeValue(key);
}

PLATFORM_BUILTIN(F_OsGetInfo) {
  int32_t map = -1;
  {
    DsMutexLock lock;
    map = CreateDsMapDirect();
    AddAdapterKeys(map);
  }
  std::string id = GetMachineId();
  if (id.size() > kMachineIdLimit) id.resize(kMachineIdLimit);
  FindDsMap(map)->AddKeyValue("udid", 0, id.c_str());
  AssignValueReal(result, double(map));
}

PLATFORM_BUILTIN(F_OsGetLanguage) { AssignValueString(result, GetUserLanguageCode().c_str()); }
PLATFORM_BUILTIN(F_OsGetRegion) { AssignValueString(result, GetUserRegionCode().c_str()); }
PLATFORM_BUILTIN(F_OsGetConfig) { AssignValueString(result, GameHeader.configName.c_str()); }
PLATFORM_BUILTIN(F_OsIsNetworkConnected) { AssignValueReal(result, IsNetworkConnected() ? 1.0 : 0.0); }
PLATFORM_BUILTIN(F_OsIsPaused) { AssignValueReal(result, OSPause_ThisFrame() ? 1.0 : 0.0); }
PLATFORM_BUILTIN(F_WindowHasFocus) { AssignValueReal(result, Window_HasFocus() ? 1.0 : 0.0); }
PLATFORM_BUILTIN(F_GetTimer) { AssignValueReal(result, double(GetTimeMicroseconds())); }
PLATFORM_BUILTIN(F_CodeIsCompiled) { AssignValueReal(result, 1.0); }
PLATFORM_BUILTIN(F_AnswerZero) { AssignValueReal(result, 0.0); }
PLATFORM_BUILTIN(F_AnswerMinusOne) { AssignValueReal(result, -1.0); }
PLATFORM_BUILTIN(F_AnswerEmptyText) { AssignValueString(result, ""); }

PLATFORM_BUILTIN(F_ReleaseMode) {
  BuiltinArgumentChecking = !KVGB(args, 0);
  SetCheckedMode(BuiltinArgumentChecking);
}

// ---------------------------------------------------------------------------
// URLs

// A name with no ":" (or a drive letter's) names a file of the save area
// or the bundle, opened as a "file:/" address.
bool OpenFileUrl(ScriptValue& result, const char* url) {
  std::string path;
  if (FileExistsInSaveArea(url)) {
    path = SaveAreaPathOf(url);
  } else if (FileExistsInBundle(url)) {
    path = BundlePathOf(url);
  } else {
    ReportRuntimeError(
        "Protocol missing from URL. Should start with http, https, mailto etc or reference a saved or included file.",
        false);
    return true;
  }
  if (path.empty()) return false;
  AssignValueReal(result, OpenURL(("file:/" + path).c_str()));
  return true;
}

PLATFORM_BUILTIN(F_UrlOpen) {
  AssignValueReal(result, 0.0);
  if (argc > 0) argc = 1;  // url_open_ext and url_open_full ignore the rest
  if (argc != 1) return ReportRuntimeError("Illegal argument count", false);
  if (args[0].Kind() != KIND_STRING) return ReportRuntimeError("Illegal argument type", false);
  const char* url = GetValueString(args[0]);
  if (url == nullptr) url = "";
  const char* colon = std::strchr(url, ':');
  if ((colon == nullptr || colon - url == 1) && OpenFileUrl(result, url)) return;
  if (strncasecmp(url, "file:/", 6) == 0) return ReportRuntimeError("file URI protocol not support.", false);
  AssignValueReal(result, OpenURL(url));
}

PLATFORM_BUILTIN(F_UrlGetDomain) { AssignValueString(result, "localhost"); }

// ---------------------------------------------------------------------------
// Relaunch

std::string ResolvedGameFile(const char* name) {
  if (!FileExistsInSaveArea(name) && FileExistsInBundle(name)) return BundlePathOf(name);
  return SaveAreaPathOf(name);
}

PLATFORM_BUILTIN(F_KvgPlayerRun) {
  const std::string game = ResolvedGameFile(KVGS(args, 0));
  const std::string saveFolder = SaveAreaPathOf(KVGS(args, 1));
  // The launched game may still reach this game's files.
  SetParentSaveFolder(SaveAreaDirectory());
  const std::string& returnFile = Settings.dataFilePath;
  RequestGameLaunch(game.c_str(), returnFile.c_str(), saveFolder.c_str());
  DebugConsole->Output("Launching game from kvg_player_run..\n");
}

PLATFORM_BUILTIN(F_KvgPlayerRestarted) { AssignValueReal(result, familyRegistrations > 1 ? 1.0 : 0.0); }
PLATFORM_BUILTIN(F_KvgPlayerLaunchArgs) { AssignValueString(result, Settings.launchArguments.c_str()); }

constexpr PlatformBuiltin kUrlBuiltins[] = {
    {"url_open", F_UrlOpen, 1},         {"url_open_ext", F_UrlOpen, 2},      {"url_open_full", F_UrlOpen, 3},
    {"Kivo_OpenURL", F_UrlOpen, 1},     {"Kivo_OpenURL_ext", F_UrlOpen, 2},  {"Kivo_OpenURL_full", F_UrlOpen, 3},
    {"url_get_domain", F_UrlGetDomain, 1},
};

constexpr PlatformBuiltin kSystemQueryBuiltins[] = {
    {"os_get_info", F_OsGetInfo, 0},
    {"os_get_language", F_OsGetLanguage, 0},
    {"os_get_region", F_OsGetRegion, 0},
    {"os_get_config", F_OsGetConfig, 0},
    {"Kivo_GetConfig", F_OsGetConfig, 0},
    {"get_timer", F_GetTimer, 0},
    {"Kivo_GetTimer", F_GetTimer, 0},
    {"code_is_compiled", F_CodeIsCompiled, 0},
    {"Kivo_GetPlatform", F_AnswerZero, 0},
    {"Kivo_GetDevice", F_AnswerMinusOne, 0},
    {"Kivo_GetCPUDetails", F_AnswerZero, 0},
    {"Kivo_GetSessionKey", F_AnswerZero, 0},
};

constexpr PlatformBuiltin kPauseAndFocusBuiltins[] = {
    {"os_is_paused", F_OsIsPaused, 0},
    {"Kivo_OSPauseEvent", F_OsIsPaused, 0},
    {"window_has_focus", F_WindowHasFocus, 0},
};

constexpr PlatformBuiltin kNetworkBuiltins[] = {{"os_is_network_connected", F_OsIsNetworkConnected, 0}};
constexpr PlatformBuiltin kReleaseModeBuiltins[] = {{"tsl_release_mode", F_ReleaseMode, 1}};
constexpr PlatformBuiltin kRelaunchBuiltins[] = {
    {"kvg_player_run", F_KvgPlayerRun, 4},
    {"kvg_player_restarted", F_KvgPlayerRestarted, 0},
    {"kvg_player_launch_args", F_KvgPlayerLaunchArgs, 0},
};
constexpr PlatformBuiltin kExtensionStubBuiltins[] = {
    {"extension_stubfunc_real", F_AnswerZero, 0},
    {"extension_stubfunc_string", F_AnswerEmptyText, 0},
};

// ---------------------------------------------------------------------------
// Variables

bool GetOsType(CInstance*, int32_t, ScriptValue* result) { return AssignValueReal(*result, 0.0), true; }
bool GetOsDevice(CInstance*, int32_t, ScriptValue* result) { return AssignValueReal(*result, -1.0), true; }
bool GetOsVersion(CInstance*, int32_t, ScriptValue* result) {
  return AssignValueReal(*result, GetOSVersionNumber()), true;
}
bool GetOsBrowser(CInstance*, int32_t, ScriptValue* result) { return AssignValueReal(*result, -1.0), true; }
bool GetBrowserWidth(CInstance*, int32_t, ScriptValue* result) {
  return AssignValueReal(*result, double(Window_GetClientWidth())), true;
}
bool GetBrowserHeight(CInstance*, int32_t, ScriptValue* result) {
  return AssignValueReal(*result, double(Window_GetClientHeight())), true;
}

// ---------------------------------------------------------------------------
// Constants, in registration order

struct PlatformConstant {
  const char* name;
  double value;
};

constexpr PlatformConstant kOsConstantsBeforePsp[] = {
    {"os_unknown", -1}, {"os_win32", 0}, {"os_windows", 0}, {"os_macosx", 1},
};
constexpr PlatformConstant kOsPsp = {"os_psp", 2};
constexpr PlatformConstant kPlatformConstants[] = {
    {"os_ios", 3}, {"os_android", 4}, {"os_symbian", 5}, {"os_linux", 6}, {"os_winphone", 7},
    {"os_tizen", 8}, {"os_win8native", 9}, {"os_wiiu", 10}, {"os_3ds", 11}, {"os_psvita", 12},
    {"os_bb10", 13}, {"os_ps4", 14}, {"os_xboxone", 15}, {"os_ps3", 16}, {"os_xbox360", 17},
    {"os_uwp", 18}, {"os_amazon", 19}, {"os_llvm_win32", 65536}, {"os_llvm_macosx", 65537},
    {"os_llvm_psp", 65538}, {"os_llvm_ios", 65539}, {"os_llvm_android", 65540},
    {"os_llvm_symbian", 65541}, {"os_llvm_linux", 65542}, {"os_llvm_winphone", 65543},
    {"device_ios_unknown", -1}, {"device_ios_iphone", 0}, {"device_ios_iphone_retina", 1},
    {"device_ios_ipad", 2}, {"device_ios_ipad_retina", 3}, {"device_ios_iphone5", 4},
    {"device_emulator", 256}, {"device_tablet", 2},
    {"browser_not_a_browser", -1}, {"browser_unknown", 0}, {"browser_ie", 1}, {"browser_firefox", 2},
    {"browser_chrome", 3}, {"browser_safari", 4}, {"browser_safari_mobile", 5}, {"browser_opera", 6},
    {"browser_android_default", 7}, {"browser_windows_store", 8}, {"browser_tizen", 9},
    {"browser_ie_mobile", 10},
    {"of_challenge_win", 0}, {"of_challenge_lose", 1}, {"of_challenge_tie", 2},
    {"leaderboard_type_number", 0}, {"leaderboard_type_time_mins_secs", 1},
    {"achievement_our_info", 1002}, {"achievement_friends_info", 1003},
    {"achievement_leaderboard_info", 1004}, {"achievement_achievement_info", 1005},
    {"achievement_pic_loaded", 1006}, {"achievement_challenge_completed", 1007},
    {"achievement_challenge_completed_by_remote", 1008}, {"achievement_challenge_received", 1009},
    {"achievement_challenge_list_received", 1010}, {"achievement_challenge_launched", 1011},
    {"achievement_stat_event", 1015},
    {"achievement_filter_all_players", 0}, {"achievement_filter_friends_only", 1},
    {"achievement_filter_favorites_only", 2}, {"achievement_filter_friends_alt", 3},
    {"achievement_type_achievement_challenge", 0}, {"achievement_type_achievement_score", 1},
    {"asset_unknown", -1}, {"asset_object", 0}, {"asset_sprite", 1}, {"asset_sound", 2}, {"asset_room", 3},
    {"asset_background", 4}, {"asset_path", 5}, {"asset_script", 6}, {"asset_font", 7},
    {"asset_timeline", 8},
    {"ds_type_map", 1}, {"ds_type_list", 2}, {"ds_type_stack", 3}, {"ds_type_queue", 4},
    {"ds_type_grid", 5}, {"ds_type_priority", 6},
};
constexpr PlatformConstant kVirtualKeyboardConstants[] = {
    {"kbv_type_default", 0}, {"kbv_type_ascii", 1}, {"kbv_type_url", 2}, {"kbv_type_email", 3},
    {"kbv_type_numbers", 4}, {"kbv_type_phone", 5}, {"kbv_type_phone_name", 6},
    {"kbv_returnkey_default", 0}, {"kbv_returnkey_go", 1}, {"kbv_returnkey_google", 2},
    {"kbv_returnkey_join", 3}, {"kbv_returnkey_next", 4}, {"kbv_returnkey_route", 5},
    {"kbv_returnkey_search", 6}, {"kbv_returnkey_send", 7}, {"kbv_returnkey_yahoo", 8},
    {"kbv_returnkey_done", 9}, {"kbv_returnkey_continue", 10}, {"kbv_returnkey_emergency", 11},
    {"kbv_autocapitalize_none", 0}, {"kbv_autocapitalize_words", 1},
    {"kbv_autocapitalize_sentences", 2}, {"kbv_autocapitalize_characters", 3},
};

template <size_t N>
void AddConstants(const PlatformConstant (&constants)[N]) {
  for (const PlatformConstant& constant : constants) AddRealConstant(constant.name, constant.value);
}

}  // namespace

std::span<const PlatformBuiltin> UrlBuiltins() { return kUrlBuiltins; }
std::span<const PlatformBuiltin> SystemQueryBuiltins() { return kSystemQueryBuiltins; }
std::span<const PlatformBuiltin> PauseAndFocusBuiltins() { return kPauseAndFocusBuiltins; }
std::span<const PlatformBuiltin> NetworkBuiltins() { return kNetworkBuiltins; }
std::span<const PlatformBuiltin> ReleaseModeBuiltins() { return kReleaseModeBuiltins; }
std::span<const PlatformBuiltin> RelaunchBuiltins() { return kRelaunchBuiltins; }
std::span<const PlatformBuiltin> ExtensionStubBuiltins() { return kExtensionStubBuiltins; }

void CountPlatformFamilyRegistration() { ++familyRegistrations; }

void RegisterKivoVariables() {
  AddBuiltinVariable("os_type", GetOsType, nullptr);
  AddBuiltinVariable("os_device", GetOsDevice, nullptr);
  AddBuiltinVariable("os_version", GetOsVersion, nullptr);
  AddBuiltinVariable("os_browser", GetOsBrowser, nullptr);
  AddBuiltinVariable("browser_width", GetBrowserWidth, nullptr);
  AddBuiltinVariable("browser_height", GetBrowserHeight, nullptr);
}

void RegisterKivoConstants() {
  // The header flag of the data file read last: clear in a process's first
  // life, whatever the previous data file set after an in-process restart.
  const bool newFormat = NewDataFormat;
  AddConstants(kOsConstantsBeforePsp);
  if (!newFormat) AddRealConstant(kOsPsp.name, kOsPsp.value);
  AddConstants(kPlatformConstants);
  if (newFormat) AddConstants(kVirtualKeyboardConstants);
}
