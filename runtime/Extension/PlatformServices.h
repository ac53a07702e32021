// The platform services' per-platform layer and per-step work: the hooks
// through which the achievement, advertising, analytics and cloud built-ins
// would reach a platform's services (this platform has none, so they do
// nothing and answer their constants), the operations that do real work
// (opening URLs, display density, system version, language, country,
// network state), the per-step update with the OS pause event, and the
// queue of script calls that platform code may post from other threads.
#pragma once

#include <cstdint>
#include <string>

// ---------------------------------------------------------------------------
// Operations with work behind them

// Opens the URL in the user's browser: 0 launched, 1 failed. Backslashes
// become slashes and doubled slashes are collapsed (those right after a
// scheme's colon stay). Only http, https and mailto addresses are opened; a
// failure writes its reason on the debug console and reports "Could not
// launch openUrl" (not fatal).
double OpenURL(const char* url);
// The address as OpenURL hands it to the opener (slashes normalised).
std::string NormaliseUrlSlashes(const std::string& url);
float GetDisplayDpiX();
float GetDisplayDpiY();
// The machine identifier; "NOT SUPPORTED" when the system has none.
std::string GetMachineId();
// major * 65536 + minor of the system's version; -1 when unknown.
double GetOSVersionNumber();
// The user's language code from the platform table ("--" when not listed)
// and ISO 3166 country code ("" when unknown).
std::string GetUserLanguageCode();
std::string GetUserRegionCode();
// The code of a language part of a locale ("da", "zh", ...), "--" when the
// table does not list it.
std::string LanguageCodeFor(const std::string& language);
bool IsNetworkConnected();
// The user name of the achievement cache file: "player".
const char* GetDefaultPlayerName();

// ---------------------------------------------------------------------------
// Hooks that are empty on this platform

bool PlatformHook_PostCachedWord(uint32_t kind, const char* name, uint32_t value);
bool PlatformHook_PostCachedFloat(uint32_t kind, const char* name, float value);
void PlatformHook_Step();
void PlatformHook_Exit();
// Run by the family's registration: the achievement service starts
// unavailable.
void PlatformHook_StartServices();

// ---------------------------------------------------------------------------
// Per-step work

// The input and platform phase of every step: the platform hook, the
// achievement pump and the OS pause event.
void PlatformServices_Step();
// The window went to the background in favour of another application:
// os_is_paused answers 1 during the next step.
void OSPause_Register();
bool OSPause_ThisFrame();
// Runs the script calls that platform code queued: script index, argument
// count and the arguments, one call after another (asynchronous pass).
void ScriptCallbackQueue_Run();
// The queue's ds index (-1 for none); platform code that creates it sets it.
extern int32_t ScriptCallbackQueueIndex;
// Shut-down: the achievement cache is saved.
void PlatformServices_Shutdown();
// Back to the state at start (tests, restarts).
void PlatformServices_Reset();
