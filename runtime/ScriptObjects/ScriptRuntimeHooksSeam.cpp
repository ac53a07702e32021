#include "runtime/ScriptObjects/ScriptRuntimeHooksSeam.h"

#include "runtime/Support/Console.h"

void RegisterScriptRuntimeHooks() {
  static bool logged = false;
  if (logged) return;
  logged = true;
  DebugConsole->Output("Object runtime hooks: the hidden built-ins are not built yet\n");
}
