// The compiled game's code table as data: what each code entry is, without
// its function. The data-file writer numbers code, scripts and objects from
// it; the script table (game/ScriptTable.cpp) expands the same list into
// functions, so the two cannot disagree about the order.
#pragma once

#include <cstdint>
#include <iterator>
#include <string_view>

enum class CodeKind : uint8_t {
  Script,
  ObjectEvent,
  RoomCreation,
  GlobalScript,
};

struct CodeTableEntry {
  CodeKind kind;
  const char* functionName;  // the function's own stack-trace name
  const char* owner;         // the script, object or room; "" for a global script
  const char* event;         // an object event's name ("Create", "Step"); else ""
  int32_t number;            // event subtype, room code number or global-script number
};

inline constexpr CodeTableEntry kGameCodeTable[] = {
#define GAME_SCRIPT(name) {CodeKind::Script, "tsl_Script_" #name, #name, "", 0},
#define GAME_OBJECT_EVENT(object, event, n) \
  {CodeKind::ObjectEvent, "tsl_Object_" #object "_" #event "_" #n, #object, #event, n},
#define GAME_ROOM_CREATION(room, n) \
  {CodeKind::RoomCreation, "tsl_RoomCC_" #room "_" #n "_Create", #room, "", n},
#define GAME_GLOBAL_SCRIPT(n) {CodeKind::GlobalScript, "tsl_GlobalScript_" #n, "", "", n},
#include "game/code_table.inc"
};
inline constexpr int32_t kGameCodeCount = int32_t(std::size(kGameCodeTable));

// The code index of a function name, -1 when the table has none.
constexpr int32_t GameCodeIndex(std::string_view functionName) {
  for (int32_t i = 0; i < kGameCodeCount; ++i) {
    if (kGameCodeTable[i].functionName == functionName) return i;
  }
  return -1;
}

// The script index of a script: its place among the table's scripts.
constexpr int32_t GameScriptIndex(std::string_view script) {
  int32_t index = 0;
  for (const CodeTableEntry& entry : kGameCodeTable) {
    if (entry.kind != CodeKind::Script) continue;
    if (entry.owner == script) return index;
    ++index;
  }
  return -1;
}

constexpr int32_t GameScriptCount() {
  int32_t count = 0;
  for (const CodeTableEntry& entry : kGameCodeTable) count += entry.kind == CodeKind::Script;
  return count;
}

// True when entry `position` is the first event of its object.
constexpr bool IsFirstEventOfObject(int32_t position) {
  const CodeTableEntry& entry = kGameCodeTable[position];
  if (entry.kind != CodeKind::ObjectEvent) return false;
  for (int32_t i = 0; i < position; ++i) {
    const CodeTableEntry& earlier = kGameCodeTable[i];
    if (earlier.kind == CodeKind::ObjectEvent && std::string_view(earlier.owner) == entry.owner) {
      return false;
    }
  }
  return true;
}

// Objects are numbered by the order of their first event in the table.
constexpr int32_t GameObjectIndex(std::string_view object) {
  int32_t index = 0;
  for (int32_t i = 0; i < kGameCodeCount; ++i) {
    if (!IsFirstEventOfObject(i)) continue;
    if (kGameCodeTable[i].owner == object) return index;
    ++index;
  }
  return -1;
}

constexpr int32_t GameObjectCount() {
  int32_t count = 0;
  for (int32_t i = 0; i < kGameCodeCount; ++i) count += IsFirstEventOfObject(i);
  return count;
}

// The event type number of an event name of the table, -1 for another name.
constexpr int32_t EventTypeOfName(std::string_view event) {
  constexpr std::string_view kEventNames[] = {
      "Create",  "Destroy",  "Alarm",      "Step",    "Collision", "Keyboard", "Mouse",    "Other",
      "Draw",    "KeyPress", "KeyRelease", "Trigger", "CleanUp",   "Gesture",  "PreCreate",
  };
  for (int32_t type = 0; type < int32_t(std::size(kEventNames)); ++type) {
    if (kEventNames[type] == event) return type;
  }
  return -1;
}

// Every object event of the table names a known event type.
static_assert([] {
  for (const CodeTableEntry& entry : kGameCodeTable) {
    if (entry.kind == CodeKind::ObjectEvent && EventTypeOfName(entry.event) < 0) return false;
  }
  return true;
}(), "an object event of game/code_table.inc names no event type");
