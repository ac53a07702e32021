// The link between the runtime and the compiled game.
//
// The compiled game is linked into the runner. It hands the runtime its
// tables through one record, GameCodeLink, which the loader allocates and the
// game fills on request (FillGameCodeLink). The tables are:
//   - the script table: one entry per code entry of the game data file, in
//     code order, so that code index N of the file is entry N here;
//   - the variable link list: the game's variable names in slot order, then
//     the built-in variables the game reads, each with an id the loader
//     writes once the game data is loaded;
//   - the built-in function link list: the built-ins the game calls, each
//     with the function index the loader writes.
// Both link lists end with an entry whose name is null.
#pragma once

#include <cstdint>

class CInstance;
struct ScriptValue;
struct StackTraceFrame;

// An event handler, room or instance creation code, or a global script.
using CompiledCodeFunction = void (*)(CInstance* self, CInstance* other);

// A script: answers `result` (which the caller made undefined); the
// arguments arrive as pointers to the caller's values.
using ScriptFunction = ScriptValue& (*)(CInstance* self, CInstance* other, ScriptValue& result,
                                        int32_t argc, ScriptValue** args);

// One entry of the compiled game's script table. `name` is the function's own
// stack-trace name (tsl_Script_<name>, tsl_Object_<object>_<Event>_<n>,
// tsl_RoomCC_<room>_<n>_Create, tsl_GlobalScript_<n>). An entry carries
// `function` for code that runs as an event, `script` for a script body; an
// entry without either runs nothing.
struct ScriptTableEntry {
  const char* name;
  CompiledCodeFunction function;
  ScriptFunction script = nullptr;
};

// An entry of the variable link list. The game's own variables come first,
// entry i naming slot i (global and instance slots share the numbering);
// their id is i. The built-in variables the game reads follow with id -1
// until the loader writes their built-in index. After the load every entry
// holds the variable id of its name.
struct VariableSlotEntry {
  const char* name;
  int32_t id;
};
// Built-in variable links share the list, and so the layout, of the slots.
using BuiltinVariableLink = VariableSlotEntry;

// An entry of the built-in function link list; `index` is written by the
// loader: the function index of the name (a script + 100,000, an extension
// function + 500,000, or a built-in), -1 when nothing carries the name.
struct BuiltinFunctionLink {
  const char* name;
  int32_t index;
};

// The record the compiled game fills. The file form of the runtime keeps
// nine 32-bit words; in memory the pointers are full width.
struct GameCodeLink {
  const uint8_t* embeddedImage;         // a game data image inside the program, or null
  uint32_t embeddedImageSize;           // read only with an embedded image
  int32_t globalVariableCount;          // used when positive
  int32_t instanceVariableCount;        // used when positive
  int32_t scriptCount;                  // entries of the script table (the code count)
  VariableSlotEntry* variables;         // null-terminated; ids written by the loader
  BuiltinFunctionLink* functions;       // null-terminated; indices written by the loader
  const ScriptTableEntry* scriptTable;  // scriptCount entries, no terminator
  StackTraceFrame** stackTraceHead;     // the game's innermost-frame variable
};

// What the compiled game provides: writes every field of the record.
using GameCodeLinkFiller = void (*)(GameCodeLink* link);

// The runner's entry hands the compiled game's filler over before the
// start-up runs (the runtime library does not link the game itself):
//   SetGameCodeLinkFiller(FillGameCodeLink);
// Without a filler the link stays empty: no compiled code, no variables.
void SetGameCodeLinkFiller(GameCodeLinkFiller filler);
GameCodeLinkFiller GetGameCodeLinkFiller();

// The link of the loaded game (allocated and filled by RunnerLoadGame), or
// null before the load and after FreeGameData.
const GameCodeLink* CurrentGameCodeLink();
