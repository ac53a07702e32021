// What the code and variable tables read of the game data file's header and
// script table. The header values are set by the header reader
// (runtime/Run/GameHeader.cpp), the script lookup answers from the script
// table (runtime/Script/Script.cpp).
#pragma once

#include <cstdint>

class CCode;

// Byte-code format version of the header; from this version on the variable
// names are kept per scope (global, instance, local).
constexpr int32_t BYTECODE_VERSION_SCOPED_NAMES = 15;

// The header's format version byte; 0 before a header is read.
extern int32_t GameByteCodeVersion;
// Header flag bit 15: the script object runtime and the collector are on, and
// "arguments" is a variable.
extern bool GameObjectRuntimeOn;

// The index of the script resource whose code is `code`, or -1.
int FindScriptIndexOfCode(const CCode* code);

// Test hook: makes `code` the code of script `scriptIndex` (null clears all).
void SetScriptOfCodeForTesting(const CCode* code, int scriptIndex);
