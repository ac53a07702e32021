#include "runtime/Extension/PlatformServices.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "host/win32/MachineId.h"
#include "host/win32/PlatformQueries.h"
#include "runtime/Base/Value.h"
#include "runtime/DataStructures/DsQueue.h"
#include "runtime/DataStructures/DsRegistry.h"
#include "runtime/Extension/AchievementCache.h"
#include "runtime/Platform/Mutex.h"
#include "runtime/Script/Script.h"
#include "runtime/Support/Console.h"
#include "runtime/Support/Error.h"

int32_t ScriptCallbackQueueIndex = -1;

namespace {

// The language codes of the platform table, by the language part of a
// locale; the table's spellings win where the system's differ.
constexpr std::string_view kLanguageCodes[] = {
    "af",  "sq",  "gsw", "am",  "ar",  "hy",  "as",  "az",  "ba",  "eu",  "be",  "bn",  "br",  "bg",  "ku",
    "chr", "ca",  "zh",  "co",  "hr",  "cs",  "da",  "prs", "dv",  "nl",  "en",  "et",  "fo",  "fil", "fi",
    "fr",  "fy",  "gl",  "ka",  "de",  "el",  "kl",  "gu",  "ha",  "haw", "he",  "hi",  "hu",  "is",  "ig",
    "id",  "iu",  "ga",  "xh",  "zu",  "it",  "ja",  "kn",  "kk",  "kh",  "qut", "rw",  "kok", "ko",  "ky",
    "lo",  "lv",  "lt",  "dsb", "lb",  "mk",  "ms",  "ml",  "mt",  "mi",  "arn", "mr",  "moh", "mn",  "ne",
    "no",  "oc",  "or",  "ps",  "pl",  "pt",  "ff",  "pa",  "quz", "ro",  "rm",  "ru",  "sah", "smn", "sa",
    "nso", "tn",  "si",  "sk",  "sl",  "es",  "sw",  "sv",  "syr", "tg",  "tzm", "ta",  "tt",  "te",  "th",
    "bo",  "ti",  "tr",  "tk",  "uk",  "ur",  "ug",  "uz",  "vi",  "cy",  "wo",  "ii",  "yo",
};

struct LanguageAlias {
  std::string_view system;
  std::string_view table;
};
constexpr LanguageAlias kLanguageAliases[] = {{"km", "kh"}, {"nb", "no"}, {"nn", "no"}, {"iw", "he"}, {"in", "id"}};

struct PauseState {
  bool pending = false;
  bool thisFrame = false;
};
PauseState osPause;

Mutex& CallbackLock() {
  static Mutex* lock = new Mutex("comstslcallbacks");
  return *lock;
}

void FailOpen(const std::string& reason) {
  if (!reason.empty()) DebugConsole->Output("%s\n", reason.c_str());
  ReportRuntimeError("Could not launch openUrl", false);
}

// Runs one queued call; false when the queue ran dry in the middle of it.
bool RunQueuedCall(CDS_Queue& queue) {
  const ScriptValue* head = queue.Dequeue();
  if (head == nullptr) return false;
  if (head->Kind() != KIND_REAL || head->real < 0.0) return true;
  const int script = int(head->real);
  const ScriptValue* countValue = queue.Dequeue();
  const int count = countValue != nullptr && countValue->Kind() == KIND_REAL ? std::max(0, int(countValue->real)) : 0;
  std::vector<ScriptValue> arguments;
  for (int i = 0; i < count && !queue.Empty(); ++i) {
    ScriptValue copy = MakeUndefinedValue();
    CopyValue(copy, *queue.Dequeue());
    arguments.push_back(copy);
  }
  arguments.push_back(MakeUndefinedValue());  // never an empty array
  ScriptValue result = MakeUndefinedValue();
  GameErrorOccurred = false;
  ExecuteScriptByIndex(script, nullptr, nullptr, int(arguments.size() - 1), arguments.data(), &result);
  FreeValue(result);
  for (ScriptValue& argument : arguments) FreeValue(argument);
  if (GameErrorOccurred) ReportRuntimeError(GetLastErrorText(), false);
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// Operations with work behind them

std::string NormaliseUrlSlashes(const std::string& url) {
  std::string text = url;
  std::replace(text.begin(), text.end(), '\\', '/');
  size_t at = text.find("//");
  while (at != std::string::npos) {
    if (at > 0 && text[at - 1] == ':') {
      at = text.find("//", at + 1);
    } else {
      text.erase(at, 1);
      at = text.find("//", at);
    }
  }
  return text;
}

double OpenURL(const char* url) {
  const std::string address = NormaliseUrlSlashes(url != nullptr ? url : "");
  if (address.find('"') != std::string::npos) {
    FailOpen("");
    return 1.0;
  }
  std::string reason;
  if (!HostOpenUrl(address, &reason)) {
    FailOpen(reason);
    return 1.0;
  }
  return 0.0;
}

float GetDisplayDpiX() { return HostDisplayDpiX(); }
float GetDisplayDpiY() { return HostDisplayDpiY(); }
std::string GetMachineId() { return ReadMachineGuid(); }
double GetOSVersionNumber() { return HostOSVersionNumber(); }

std::string LanguageCodeFor(const std::string& language) {
  std::string_view code = language;
  for (const LanguageAlias& alias : kLanguageAliases) {
    if (alias.system == code) code = alias.table;
  }
  for (std::string_view listed : kLanguageCodes) {
    if (listed == code) return std::string(listed);
  }
  return "--";
}

std::string GetUserLanguageCode() { return LanguageCodeFor(LocaleLanguagePart(HostUserLocale())); }
std::string GetUserRegionCode() { return LocaleCountryPart(HostUserLocale()); }
bool IsNetworkConnected() { return HostNetworkConnected(); }
const char* GetDefaultPlayerName() { return "player"; }

// ---------------------------------------------------------------------------
// Hooks: no achievement service on this platform

bool PlatformHook_PostCachedWord(uint32_t, const char*, uint32_t) { return false; }
bool PlatformHook_PostCachedFloat(uint32_t, const char*, float) { return false; }
void PlatformHook_Step() {}
void PlatformHook_Exit() {}
void PlatformHook_StartServices() { SetAchievementsAvailable(false); }

// ---------------------------------------------------------------------------
// Per-step work

void PlatformServices_Step() {
  PlatformHook_Step();
  AchievementCache_Pump();
  if (osPause.pending) {
    DebugConsole->Output("Pause event has been registered for this frame\n");
    osPause.thisFrame = true;
    osPause.pending = false;
  } else if (osPause.thisFrame) {
    DebugConsole->Output("Pause event has been unregistered\n");
    osPause.thisFrame = false;
  }
}

void OSPause_Register() { osPause.pending = true; }
bool OSPause_ThisFrame() { return osPause.thisFrame; }

void ScriptCallbackQueue_Run() {
  MutexLock lock(CallbackLock());
  while (CDS_Queue* queue = FindDsQueue(ScriptCallbackQueueIndex)) {
    if (queue->Empty() || !RunQueuedCall(*queue)) break;
  }
}

void PlatformServices_Shutdown() { AchievementCache_SaveAtExit(); }

void PlatformServices_Reset() {
  osPause = PauseState();
  ScriptCallbackQueueIndex = -1;
}
