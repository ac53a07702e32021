// The compiled game's code table and object list as data, without the
// functions: the data-file writer numbers code, scripts and objects from
// them, and the script table (game/GameLink.cpp) expands the same generated
// lists into functions, so the two cannot disagree about the order.
//
// Both lists are generated at build time (game/tools/game_tables.py) from
// the game's code files and gamedata/objects.tsv and gamedata/scripts.tsv.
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
  int32_t eventType;         // an object event's type number; else -1
  int32_t number;            // event subtype (a collision's object number), room code or global-script number
};

inline constexpr CodeTableEntry kGameCodeTable[] = {
#define CODE_SCRIPT(name) {CodeKind::Script, "tsl_Script_" #name, #name, "", -1, 0},
#define CODE_OBJECT_EVENT(object, event, n, type, subtype) \
  {CodeKind::ObjectEvent, "tsl_Object_" #object "_" #event "_" #n, #object, #event, type, subtype},
#define CODE_ROOM_CREATION(room, n) \
  {CodeKind::RoomCreation, "tsl_RoomCC_" #room "_" #n "_Create", #room, "", -1, n},
#define CODE_GLOBAL_SCRIPT(n) {CodeKind::GlobalScript, "tsl_GlobalScript_" #n, "", "", -1, n},
#include "game_tables/CodeTable.inc"
};
inline constexpr int32_t kGameCodeCount = int32_t(std::size(kGameCodeTable));

// An object of the object list (gamedata/objects.tsv).
struct GameObjectEntry {
  const char* name;
  int32_t number;
  int32_t parent;  // -1 for none
  int32_t sprite;
  int32_t mask;
  int32_t depth;
  bool persistent;
  bool visible;
  bool solid;
};

inline constexpr GameObjectEntry kGameObjects[] = {
#define GAME_OBJECT(name, number, parent, sprite, mask, depth, persistent, visible, solid) \
  {#name, number, parent, sprite, mask, depth, persistent != 0, visible != 0, solid != 0},
#include "game_tables/Objects.inc"
};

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

// The number of an object of the list, -1 for another name.
constexpr int32_t GameObjectIndex(std::string_view object) {
  for (const GameObjectEntry& entry : kGameObjects) {
    if (entry.name == object) return entry.number;
  }
  return -1;
}

// The size of the object table: one past the highest object number.
constexpr int32_t GameObjectCount() {
  int32_t count = 0;
  for (const GameObjectEntry& entry : kGameObjects) count = entry.number >= count ? entry.number + 1 : count;
  return count;
}
