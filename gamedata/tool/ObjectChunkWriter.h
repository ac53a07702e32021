// The "OBJT" chunk: one record per game object (name, sprite, flags, depth,
// parent, mask, physics properties) followed by its event lists.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/tool/GameDescription.h"

namespace datawriter {

// An event handler: the code entry it runs, or -1 for an event without
// actions (it still overrides the parent's handler).
struct EventDescription {
  int32_t type = 0;
  int32_t subtype = 0;
  int32_t codeIndex = -1;
};

struct ObjectPhysicsDescription {
  bool enabled = false;
  bool sensor = false;
  int32_t shape = 1;  // 0 circle, 1 box, 2 polygon
  float density = 0.5f;
  float restitution = 0.1f;
  int32_t collisionGroup = 0;
  float linearDamping = 0.1f;
  float angularDamping = 0.1f;
  float friction = 0.2f;  // format 9 and later
  bool awake = true;      // format 9 and later
  bool kinematic = false; // format 9 and later
  std::vector<std::pair<float, float>> points;
};

struct ObjectDescription {
  std::string name;
  // The sprite word as the file holds it (bit 31 may carry the overlay
  // marker; -1 none).
  uint32_t spriteWord = 0xFFFFFFFF;
  bool visible = true;
  bool solid = false;
  int32_t depth = 0;
  bool persistent = false;
  int32_t parentIndex = -1;
  int32_t maskIndex = -1;
  ObjectPhysicsDescription physics;  // format 6 and later
  std::vector<EventDescription> events;
};

// An absent entry is an empty slot of the object table. The record takes
// the layout of the header's format version (physics from 6, the extended
// physics fields from 9).
void WriteObjectChunk(ImageWriter& writer, const std::vector<std::optional<ObjectDescription>>& objects,
                      int formatVersion);

// An action list of one action running code entry `codeIndex`: a count
// (1), the action's offset, then the action (its word 8 the code index).
// Object events and time-line moments share it.
void WriteActionList(ImageWriter& writer, int32_t codeIndex);

// Adds the "OBJT" chunk to the game, in the layout of its header's format.
void AddObjectChunk(GameDescription& game, std::vector<std::optional<ObjectDescription>> objects);

// The game's objects as the object list (gamedata/objects.tsv) gives them,
// each at its number, with the events its code has, in code-table order.
std::vector<std::optional<ObjectDescription>> DescribeCompiledObjects();

}  // namespace datawriter
