// The blocks of the platform-services family as its source files define
// them, for the family's registration (runtime/Function/Function_Platform.cpp).
#pragma once

#include <cstdint>
#include <span>

#include "runtime/Code/BuiltinFunctions.h"

// Registered argument count meaning any number.
constexpr int32_t kAnyArgumentCount = -1;

struct PlatformBuiltin {
  const char* name;
  BuiltinFunction handler;
  int32_t argc;
};

#define PLATFORM_BUILTIN(name)                                                                  \
  void name([[maybe_unused]] ScriptValue& result, [[maybe_unused]] CInstance* self,            \
            [[maybe_unused]] CInstance* other, [[maybe_unused]] int32_t argc, [[maybe_unused]] \
            ScriptValue* args)

// Achievements and leaderboards (Function_PlatformAchievements.cpp).
std::span<const PlatformBuiltin> AchievementBuiltins();
std::span<const PlatformBuiltin> OpenFeintBuiltins();
// OS and system queries, URLs, relaunch, release mode, extension stubs
// (Function_PlatformSystem.cpp).
std::span<const PlatformBuiltin> UrlBuiltins();
std::span<const PlatformBuiltin> SystemQueryBuiltins();
std::span<const PlatformBuiltin> PauseAndFocusBuiltins();
std::span<const PlatformBuiltin> NetworkBuiltins();
std::span<const PlatformBuiltin> ReleaseModeBuiltins();
std::span<const PlatformBuiltin> RelaunchBuiltins();
std::span<const PlatformBuiltin> ExtensionStubBuiltins();
// Digests and Base64 (Function_Hash.cpp).
std::span<const PlatformBuiltin> HashBuiltins();
// Display, GUI layer, pointer devices, virtual keys, application surface
// (Function_Display.cpp).
std::span<const PlatformBuiltin> VirtualKeyOldBuiltins();
std::span<const PlatformBuiltin> VirtualKeyBuiltins();
std::span<const PlatformBuiltin> DisplayBuiltins();
std::span<const PlatformBuiltin> PointerBuiltins();
std::span<const PlatformBuiltin> ApplicationSurfaceBuiltins();
// Fixed-answer built-ins of other platforms (Function_PlatformStubs.cpp).
std::span<const PlatformBuiltin> CloudBuiltins();
std::span<const PlatformBuiltin> AdvertisingBuiltins();
std::span<const PlatformBuiltin> ClickableBuiltins();
std::span<const PlatformBuiltin> PowerAndOrientationBuiltins();
std::span<const PlatformBuiltin> AnalyticsBuiltins();
std::span<const PlatformBuiltin> WinPhoneBuiltins();
std::span<const PlatformBuiltin> PushBuiltins();
// The 323 console-platform names on one handler (-1, nothing else), and the
// 54 Windows 8 and store-app names on two handlers (0 and a console line).
void RegisterConsolePlatformBuiltins();
void RegisterWin8AndStoreAppBuiltins();

// Registers a block in order.
void RegisterPlatformBlock(std::span<const PlatformBuiltin> block);
// Counts the lives in which the family was registered (for
// kvg_player_restarted).
void CountPlatformFamilyRegistration();
