// Built-ins of other platforms (game consoles, phones, the store app,
// advertising, analytics and cloud saving) that exist so that a game
// written for them runs unchanged here: they check their arguments, reach
// no service and answer fixed results, some with a fixed console line.
#include <algorithm>
#include <cstring>
#include <string>

#include "runtime/Base/Value.h"
#include "runtime/Code/Arguments.h"
#include "runtime/DataStructures/DsMap.h"
#include "runtime/Function/Function_Platform.h"
#include "runtime/Function/PlatformBuiltinTable.h"
#include "runtime/IO/AsyncRequests.h"
#include "runtime/IO/Sandbox.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Support/Console.h"
#include "runtime/Support/Error.h"

#include "runtime/Function/PlatformStubNames.h"

namespace {

constexpr int32_t kAdvertisingSlots = 5;

PLATFORM_BUILTIN(F_AnswerMinusOne) { AssignValueReal(result, -1.0); }
PLATFORM_BUILTIN(F_AnswerZero) { AssignValueReal(result, 0.0); }
PLATFORM_BUILTIN(F_NoResult) {}

PLATFORM_BUILTIN(F_Win8NotSupported) {
  AssignValueReal(result, 0.0);
  DebugConsole->Output("Windows8 functionality not supported\n");
}

PLATFORM_BUILTIN(F_StoreAppNotSupported) {
  AssignValueReal(result, 0.0);
  DebugConsole->Output("Windows UWP functionality not supported\n");
}

// ---------------------------------------------------------------------------
// Cloud saving: no cloud service here, so no request is ever made; the
// built-ins answer the id the request list would give its next request.

bool CloudArgumentsValid(int32_t argc, const ScriptValue* args) {
  if (argc != 2) {
    ReportRuntimeError("Illegal argument count", false);
    return false;
  }
  if (args[0].Kind() != KIND_STRING && args[1].Kind() != KIND_STRING) {
    ReportRuntimeError("Illegal argument type", false);
    return false;
  }
  return true;
}

PLATFORM_BUILTIN(F_CloudFileSave) {
  AssignValueReal(result, 0.0);
  if (!CloudArgumentsValid(argc, args)) return;
  const char* name = KVGS(args, 0);
  std::string path;
  if (FileExistsInSaveArea(name)) {
    path = SaveAreaPathOf(name);
  } else if (FileExistsInBundle(name)) {
    path = BundlePathOf(name);
  } else {
    DebugConsole->Output("ERROR!!! :: Failed to open file: %s\n", name);
    return;
  }
  int64_t size = 0;
  uint8_t* bytes = LoadWholeFile(path.c_str(), &size);
  if (bytes == nullptr) {
    DebugConsole->Output("ERROR!!! :: Failed to open file: %s\n", path.c_str());
    return;
  }
  MEM_FREE(bytes);
  AssignValueReal(result, AsyncRequestNextId());
}

PLATFORM_BUILTIN(F_CloudStringSave) {
  AssignValueReal(result, 0.0);
  if (!CloudArgumentsValid(argc, args)) return;
  AssignValueReal(result, AsyncRequestNextId());
}

PLATFORM_BUILTIN(F_CloudSynchronise) { AssignValueReal(result, AsyncRequestNextId()); }

}  // namespace

int CloudFuncAsync(HTTP_REQ_CONTEXT* request, void*, int32_t* map) {
  const int32_t size = request->bufferCapacity;
  const int32_t split = std::clamp(request->receivedLength, 0, size);
  const char* bytes = reinterpret_cast<const char*>(request->buffer);
  const std::string whole = bytes != nullptr ? std::string(bytes, size_t(size)) : std::string();
  OutputConsole->Output("CloudFuncAsync. nDownloadBufferSize: %d. nDownloadOffset: %d. Buffer: %s.\n", size,
                        request->receivedLength, whole.c_str());
  // The first received bytes describe the data; the rest is the data.
  const std::string description = whole.substr(0, size_t(split));
  const std::string payload = std::string(whole.c_str() + std::min(size_t(split), whole.size()));
  const int32_t status = request->httpStatus;
  *map = CreateDsMapDirect();
  CDS_Map* made = FindDsMap(*map);
  made->AddKeyValue("id", double(request->id), nullptr);
  if (status < 0) made->AddKeyValue("errorString", 0, payload.c_str());
  if (status == 0) made->AddKeyValue("resultString", 0, payload.c_str());
  made->AddKeyValue("status", double(status), nullptr);
  made->AddKeyValue("description", 0, description.c_str());
  return kAsyncEventCloud;
}

namespace {

// ---------------------------------------------------------------------------
// Advertising and rating

bool SlotValid(int32_t slot) {
  if (slot >= 0 && slot < kAdvertisingSlots) return true;
  ReportRuntimeError("Illegal advertising slot number", false);
  return false;
}

// The disable, move and size operations do nothing here once the slot is
// accepted. The older disable name is registered without arguments.
PLATFORM_BUILTIN(F_AdsDisable) {
  if (argc >= 1) SlotValid(KVGI32(args, 0));
}
PLATFORM_BUILTIN(F_AdsMove) { SlotValid(KVGI32(args, 2)); }
PLATFORM_BUILTIN(F_AdsGetDisplaySize) {
  AssignValueReal(result, 0.0);
  SlotValid(KVGI32(args, 0));
}

// ---------------------------------------------------------------------------
// Analytics: a name, then (text, number) pairs; an unpaired last argument
// is ignored.

PLATFORM_BUILTIN(F_AnalyticsEventExt) {
  for (int32_t pair = 0; pair < (argc - 1) / 2; ++pair) {
    const ScriptValue& key = args[1 + pair * 2];
    const ScriptValue& value = args[2 + pair * 2];
    if (key.Kind() != KIND_STRING || !ValueIsNumber(value)) {
      ShowErrorMessage("malformed analytics parameter must be string, number pair", false);
      return;
    }
  }
}

// ---------------------------------------------------------------------------
// Windows Phone tiles

constexpr const char* kWinPhoneNotSupported = "Windows Phone functionality not supported on this platform\n";

struct TileUsage {
  const char* name;
  const char* usage;
};
constexpr TileUsage kTileUsages[] = {
    {"winphone_tile_title", "incorrect arguments to winphone_tile_title( title )\n"},
    {"winphone_tile_back_title", "incorrect arguments to winphone_tile_back_title( title )\n"},
    {"winphone_tile_back_content", "incorrect arguments to winphone_tile_back_content( content )\n"},
    {"winphone_tile_back_content_wide", "incorrect arguments to winphone_tile_back_content_wide( content )\n"},
    {"winphone_tile_back_image", "incorrect arguments to winphone_tile_back_image( filename )\n"},
    {"winphone_tile_back_image_wide", "incorrect arguments to winphone_tile_back_image_wide( filename )\n"},
    {"winphone_tile_front_image", "incorrect arguments to winphone_tile_front_image( filename )\n"},
    {"winphone_tile_front_image_small", "incorrect arguments to winphone_tile_front_image_small( filename )\n"},
    {"winphone_tile_front_image_wide", "incorrect arguments to winphone_tile_front_image_wide( filename )\n"},
    {"winphone_tile_icon_image", "incorrect arguments to winphone_tile_icon_image( filename )\n"},
    {"winphone_tile_small_icon_image", "incorrect arguments to winphone_tile_small_icon_image( filename )\n"},
    {"winphone_tile_small_background_image",
     "incorrect arguments to winphone_tile_small_background_image( filename )\n"},
};

// One text argument: the not-supported line; anything else the tile's own
// usage line (found by the running built-in's name).
PLATFORM_BUILTIN(F_WinPhoneTileText) {
  AssignValueReal(result, 0.0);
  if (argc == 1 && args[0].Kind() == KIND_STRING) {
    DebugConsole->Output("%s", kWinPhoneNotSupported);
    return;
  }
  for (const TileUsage& tile : kTileUsages) {
    if (CurrentBuiltinName != nullptr && std::strcmp(tile.name, CurrentBuiltinName) == 0) {
      DebugConsole->Output("%s", tile.usage);
    }
  }
}

PLATFORM_BUILTIN(F_WinPhoneTileCycleImages) {
  AssignValueReal(result, 0.0);
  if (argc >= 1 && argc <= 9 && args[0].Kind() == KIND_STRING) {
    DebugConsole->Output("%s", kWinPhoneNotSupported);
    return;
  }
  DebugConsole->Output(
      "incorrect arguments to winphone_tile_cycle_images( filename1, filename2, ... up to filename9 )\n");
  ReportRuntimeError("Illegal argument count", false);
}

PLATFORM_BUILTIN(F_WinPhoneNotSupportedZero) {
  AssignValueReal(result, 0.0);
  DebugConsole->Output("%s", kWinPhoneNotSupported);
}

PLATFORM_BUILTIN(F_WinPhoneNotSupported) { DebugConsole->Output("%s", kWinPhoneNotSupported); }

// ---------------------------------------------------------------------------
// Push notifications

PLATFORM_BUILTIN(F_PushLocalNotification) {
  AssignValueReal(result, 0.0);
  DebugConsole->Output("Push notification functionality not supported on this platform\n");
}

// ---------------------------------------------------------------------------
// Tables

constexpr PlatformBuiltin kCloudBuiltins[] = {
    {"cloud_file_save", F_CloudFileSave, 2},
    {"cloud_string_save", F_CloudStringSave, 2},
    {"cloud_synchronise", F_CloudSynchronise, 0},
};

constexpr PlatformBuiltin kAdvertisingBuiltins[] = {
    {"ads_enable", F_NoResult, 3},
    {"ads_disable", F_AdsDisable, 1},
    {"ads_move", F_AdsMove, 3},
    {"ads_setup", F_NoResult, 2},
    {"ads_event", F_NoResult, 1},
    {"ads_event_preload", F_NoResult, 1},
    {"ads_get_display_width", F_AdsGetDisplaySize, 1},
    {"ads_get_display_height", F_AdsGetDisplaySize, 1},
    {"ads_interstitial_available", F_AnswerZero, 0},
    {"ads_interstitial_display", F_AnswerZero, 0},
    {"ads_engagement_available", F_AnswerZero, 1},
    {"ads_engagement_active", F_AnswerZero, 1},
    {"ads_engagement_launch", F_NoResult, 1},
    {"ads_set_reward_callback", F_NoResult, 1},
    {"Kivo_EnableAds", F_NoResult, 5},
    {"Kivo_DisableAds", F_AdsDisable, 0},
    {"shop_leave_rating", F_NoResult, 4},
    {"Kivo_LeaveRating", F_NoResult, 4},
};

constexpr PlatformBuiltin kClickableBuiltins[] = {
    {"clickable_add", F_NoResult, 6},    {"clickable_add_ext", F_NoResult, 8}, {"clickable_change", F_NoResult, 4},
    {"clickable_change_ext", F_NoResult, 5}, {"clickable_delete", F_NoResult, 1},
    {"clickable_exists", F_NoResult, 1}, {"clickable_set_style", F_NoResult, 2},
};

constexpr PlatformBuiltin kPowerAndOrientationBuiltins[] = {
    {"os_powersave_enable", F_NoResult, 1},
    {"os_lock_orientation", F_AnswerZero, 1},
    {"os_check_permission", F_AnswerZero, 1},
    {"os_request_permission", F_AnswerZero, 1},
};

constexpr PlatformBuiltin kAnalyticsBuiltins[] = {
    {"analytics_event", F_NoResult, 1},
    {"analytics_event_ext", F_AnalyticsEventExt, kAnyArgumentCount},
};

constexpr PlatformBuiltin kWinPhoneBuiltins[] = {
    {"winphone_tile_title", F_WinPhoneTileText, 1},
    {"winphone_tile_count", F_WinPhoneNotSupported, 1},
    {"winphone_tile_back_title", F_WinPhoneTileText, 1},
    {"winphone_tile_back_content", F_WinPhoneTileText, 1},
    {"winphone_tile_back_content_wide", F_WinPhoneTileText, 1},
    {"winphone_tile_front_image", F_WinPhoneTileText, 1},
    {"winphone_tile_front_image_small", F_WinPhoneTileText, 1},
    {"winphone_tile_front_image_wide", F_WinPhoneTileText, 1},
    {"winphone_tile_back_image", F_WinPhoneTileText, 1},
    {"winphone_tile_back_image_wide", F_WinPhoneTileText, 1},
    {"winphone_tile_background_color", F_WinPhoneNotSupported, 1},
    {"winphone_tile_background_colour", F_WinPhoneNotSupported, 1},
    {"winphone_tile_icon_image", F_WinPhoneTileText, 1},
    {"winphone_tile_small_icon_image", F_WinPhoneTileText, 1},
    {"winphone_tile_wide_content", F_WinPhoneNotSupportedZero, 2},
    {"winphone_tile_cycle_images", F_WinPhoneTileCycleImages, kAnyArgumentCount},
    {"winphone_tile_small_background_image", F_WinPhoneTileText, 1},
};

constexpr PlatformBuiltin kPushBuiltins[] = {
    {"push_local_notification", F_PushLocalNotification, 4},
    {"push_get_first_local_notification", F_AnswerMinusOne, 1},
    {"push_get_next_local_notification", F_AnswerMinusOne, 1},
    {"push_cancel_local_notification", F_AnswerMinusOne, 1},
    {"push_get_application_badge_number", F_AnswerMinusOne, 0},
    {"push_set_application_badge_number", F_AnswerMinusOne, 1},
};

template <size_t N>
void RegisterNames(const StubName (&names)[N], BuiltinFunction handler) {
  for (const StubName& stub : names) AddBuiltinFunction(stub.name, handler, stub.argc, 0);
}

}  // namespace

std::span<const PlatformBuiltin> CloudBuiltins() { return kCloudBuiltins; }
std::span<const PlatformBuiltin> AdvertisingBuiltins() { return kAdvertisingBuiltins; }
std::span<const PlatformBuiltin> ClickableBuiltins() { return kClickableBuiltins; }
std::span<const PlatformBuiltin> PowerAndOrientationBuiltins() { return kPowerAndOrientationBuiltins; }
std::span<const PlatformBuiltin> AnalyticsBuiltins() { return kAnalyticsBuiltins; }
std::span<const PlatformBuiltin> WinPhoneBuiltins() { return kWinPhoneBuiltins; }
std::span<const PlatformBuiltin> PushBuiltins() { return kPushBuiltins; }

// No notification is ever scheduled here, so the table of notification
// texts stays empty and there is nothing to free or to step.
void PushNotifications_Free() {}

void RegisterConsolePlatformBuiltins() { RegisterNames(kConsolePlatformNames, F_AnswerMinusOne); }

void RegisterWin8AndStoreAppBuiltins() {
  RegisterNames(kWin8Names, F_Win8NotSupported);
  RegisterNames(kStoreAppNames, F_StoreAppNotSupported);
}
