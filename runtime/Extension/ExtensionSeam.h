// The extension layer as the call paths of the runtime use it: calls of
// extension functions by index, the relative flag of the drag-and-drop action
// built-ins, and the platform module's variable registration.
//
// Stand-in until the extension packages and the platform module arrive: the
// game has no extension functions (every call answers false), the relative
// flag is a plain global, and the platform registers no variables yet. Tests
// put a table of their own behind the calls.
#pragma once

#include <cstdint>

struct ScriptValue;

// How an extension function is called.
enum ExtensionFunctionKind : int32_t {
  EXTENSION_KIND_LIBRARY = 0,  // a function of an external library
  EXTENSION_KIND_SCRIPT = 2,   // a script function of an extension package
};

// Calls extension function `index` (0-based, without the 500,000 base) with
// the argument values. A library function goes through DLL_Call; a script
// function of a package runs that script. False when the index names no
// function or its kind cannot be called.
bool Extension_CallByIndex(int32_t index, int32_t argc, ScriptValue* args, ScriptValue* result);
// The same for a function id of the built-in numbering (500,000 and above).
bool Extension_CallById(int32_t id, int32_t argc, ScriptValue* args, ScriptValue* result);
// Calls the external library function `externalId`; the result is made the
// number 0 first.
void DLL_Call(int32_t externalId, int32_t argc, ScriptValue* args, ScriptValue* result);

// The relative flag of the drag-and-drop action built-ins (read by the
// built-in variable argument_relative).
extern bool ActionRelativeFlag;

// Registers the platform module's read-only built-in variables (os_type,
// os_device, os_version, os_browser, browser_width, browser_height); called
// last by the registration of the global built-in variables.
void RegisterKivoVariables();

// Test hook: the extension functions of a test, index = position. `call`
// receives the arguments and the result; a library function's result is the
// number 0 when it runs. Null restores the empty table.
struct ExtensionFunctionForTesting {
  int32_t kind;
  void (*call)(int32_t argc, ScriptValue* args, ScriptValue* result);
};
void SetExtensionFunctionsForTesting(const ExtensionFunctionForTesting* functions, int32_t count);
