// The global object and the per-variable "global" flags, as the variable
// registry and the variable-name tables use them.
//
// Stand-in until the global variables arrive: there is no global object yet
// (GlobalScope stays null until the game data creates it) and the flag table
// is empty.
#pragma once

class KVObjectBase;

// The global object, head of the global scope chain; null before the game
// data is processed.
extern KVObjectBase* GlobalScope;

// Frees the table of global flags (count 0); shut-down.
void FreeGlobalVarFlags();
