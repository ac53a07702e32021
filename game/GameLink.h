// The compiled game's side of the link with the runtime: its tables and the
// routine that hands them over (FillGameCodeLink, given to the runtime by
// the runner's entry through SetGameCodeLinkFiller).
#pragma once

#include "runtime/Run/GameCodeLink.h"

struct StackTraceFrame;

// The innermost frame of the game's call chain; every compiled function
// pushes its frame here for as long as it runs.
extern StackTraceFrame* StackTraceHead;

// One entry per code entry of the generated code table, in code order.
extern const ScriptTableEntry GameScriptTable[];
// The game's variable names, then the built-in variables it reads; the
// loader writes the id of each. Ends with a null name.
extern VariableSlotEntry GameVariableLinks[];
// The built-in functions (and scripts called by index) the game calls; the
// loader writes the function index of each. Ends with a null name.
extern BuiltinFunctionLink GameFunctionLinks[];

// Writes every field of the link: no embedded image, the variable counts,
// the script table and its size, both link lists and the stack-trace head.
void FillGameCodeLink(GameCodeLink* link);
