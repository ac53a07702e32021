// Functions of external libraries defined and called at run time with script
// values. A definition names the library, the exported function, its
// argument types (real or string, at most 16, and only reals past 4) and its
// result type, and yields an external-function id; a call converts the
// values, calls the function through a fixed signature and converts its
// result back. Libraries are loaded once per path and can be freed.
//
// Libraries come only from the game's install folder: a library name is
// resolved against that folder, never against the save area, and one that
// leaves it is refused. Loading never changes the working folder.
#pragma once

#include <cstdint>

struct ScriptValue;

constexpr int32_t kDllMaxArguments = 16;
// Past this many arguments a function takes reals only.
constexpr int32_t kDllMaxMixedArguments = 4;

// Defines a function; `argumentIsString` holds one flag per argument. The
// calling convention (0 caller-cleanup, 1 callee-cleanup) is accepted and
// not consulted: the call form follows the symbol that is found. Answers
// the id, or -1 (reason on the console).
int32_t DLL_Define(const char* libraryPath, const char* functionName, int32_t convention, int32_t argumentCount,
                   const bool* argumentIsString, bool resultIsString);
// Calls function `id` with the values; the result is a real 0 for a bad id,
// a different argument count, a freed library or external calls switched
// off ("-ext").
void DLL_Call(int32_t id, int32_t argc, const ScriptValue* args, ScriptValue* result);
// Unloads the library whose resolved path is exactly `libraryPath` and
// disables its functions; other texts free nothing.
void DLL_Free(const char* libraryPath);
// The path a library name resolves to ("" when refused): what DLL_Free
// compares against.
const char* DLL_ResolvedPath(int32_t id);

// The end of a life (and tests): forgets every definition; libraries stay
// loaded unless freed.
void ExtensionLibraries_Free();
