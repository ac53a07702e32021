// Registration of the platform-services family: the set-up its
// registration performs (the achievement cache and the platform's start
// hook) and its blocks of built-ins in their fixed order.
#include "runtime/Function/Function_Platform.h"

#include "runtime/Extension/AchievementCache.h"
#include "runtime/Extension/PlatformServices.h"
#include "runtime/Function/PlatformBuiltinTable.h"
#include "runtime/ScriptObjects/ScriptRuntimeHooks.h"
#include "runtime/Support/Console.h"

void RegisterPlatformBlock(std::span<const PlatformBuiltin> block) {
  for (const PlatformBuiltin& builtin : block) AddBuiltinFunction(builtin.name, builtin.handler, builtin.argc, 0);
}

void RegisterKivoFunctions() {
  CountPlatformFamilyRegistration();
  AchievementCache_Load();
  PlatformHook_StartServices();
  for (auto block : {VirtualKeyOldBuiltins(), VirtualKeyBuiltins(), AchievementBuiltins(), CloudBuiltins(),
                     UrlBuiltins(), AdvertisingBuiltins(), ClickableBuiltins(), SystemQueryBuiltins(),
                     DisplayBuiltins(), OpenFeintBuiltins(), PointerBuiltins(), PauseAndFocusBuiltins(),
                     HashBuiltins(), NetworkBuiltins(), PowerAndOrientationBuiltins(), AnalyticsBuiltins(),
                     WinPhoneBuiltins(), ReleaseModeBuiltins(), ApplicationSurfaceBuiltins(), RelaunchBuiltins(),
                     ExtensionStubBuiltins()}) {
    RegisterPlatformBlock(block);
  }
  RegisterConsolePlatformBuiltins();
  RegisterScriptRuntimeHooks();
}

void RegisterWin8Functions() { RegisterWin8AndStoreAppBuiltins(); }

void RegisterPushFunctions() {
  StartupConsole->Output("InitPushFunctions...");
  RegisterPlatformBlock(PushBuiltins());
}
