#include "runtime/Main/FunctionFamilySeam.h"

#include "runtime/Base/Value.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/Support/Console.h"

namespace {

// A built-in whose module is still to come: logs once that it is not built
// yet and answers -1, so that the game's start-up goes on without it.
template <const char* kName>
void NotBuiltYet(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue*) {
  static bool logged = false;
  if (!logged) {
    logged = true;
    DebugConsole->Output("%s: not built yet, answers -1\n", kName);
  }
  result = MakeRealValue(-1.0);
}

#define NOT_BUILT_YET(name, argc)                           \
  static constexpr char kName_##name[] = #name;             \
  AddBuiltinFunction(#name, NotBuiltYet<kName_##name>, argc, 0)

}  // namespace

// The store client and mouse-lock extensions the game declares: absent here.
void RegisterStoreClientFunctions() {
  NOT_BUILT_YET(gog_init, 2);
  NOT_BUILT_YET(gog_update, 0);
  NOT_BUILT_YET(gog_is_user_logged_on, 0);
  NOT_BUILT_YET(gog_stats_ready, 0);
  NOT_BUILT_YET(gog_get_achievement, 1);
  NOT_BUILT_YET(gog_set_achievement, 1);
  NOT_BUILT_YET(display_mouse_lock, -1);
  NOT_BUILT_YET(display_mouse_unlock, 0);
}
