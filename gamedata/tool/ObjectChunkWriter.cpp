#include "gamedata/tool/ObjectChunkWriter.h"

#include <algorithm>
#include <utility>

#include "game/CodeTable.h"

namespace datawriter {

namespace {

constexpr int kPhysicsFormat = 6;
constexpr int kExtendedPhysicsFormat = 9;
// Event types of the format: lists 0 to 14 are always written.
constexpr int32_t kEventTypeCount = 15;
// An action record is 14 words; the runtime reads only word 8, the code
// index of the event.
constexpr uint32_t kActionWords = 14;
constexpr uint32_t kActionCodeIndexWord = 8;

void WriteBool(ImageWriter& writer, bool value) { writer.U32(value ? 1 : 0); }

void WritePhysics(ImageWriter& writer, const ObjectPhysicsDescription& physics, int formatVersion) {
  WriteBool(writer, physics.enabled);
  WriteBool(writer, physics.sensor);
  writer.I32(physics.shape);
  writer.F32(physics.density);
  writer.F32(physics.restitution);
  writer.I32(physics.collisionGroup);
  writer.F32(physics.linearDamping);
  writer.F32(physics.angularDamping);
  writer.U32(uint32_t(physics.points.size()));
  if (formatVersion >= kExtendedPhysicsFormat) {
    writer.F32(physics.friction);
    WriteBool(writer, physics.awake);
    WriteBool(writer, physics.kinematic);
  }
  for (const auto& [x, y] : physics.points) {
    writer.F32(x);
    writer.F32(y);
  }
}

// {subtype, action count, action offsets}, then the action when there is one.
void WriteEvent(ImageWriter& writer, const EventDescription& event) {
  writer.I32(event.subtype);
  if (event.codeIndex < 0) {
    writer.U32(0);
    return;
  }
  WriteActionList(writer, event.codeIndex);
}

// A count T and T list offsets; list t: a count and the offsets of the
// events of type t, each event record following its list.
void WriteEventLists(ImageWriter& writer, const std::vector<EventDescription>& events) {
  int32_t typeCount = kEventTypeCount;
  for (const EventDescription& event : events) typeCount = std::max(typeCount, event.type + 1);
  writer.U32(uint32_t(typeCount));
  const uint32_t firstListSlot = writer.Position();
  for (int32_t type = 0; type < typeCount; ++type) writer.Reserve32();

  for (int32_t type = 0; type < typeCount; ++type) {
    std::vector<const EventDescription*> ofType;
    for (const EventDescription& event : events) {
      if (event.type == type) ofType.push_back(&event);
    }
    writer.PatchU32(firstListSlot + uint32_t(type) * 4, writer.Position());
    writer.U32(uint32_t(ofType.size()));
    const uint32_t firstEventSlot = writer.Position();
    for (size_t i = 0; i < ofType.size(); ++i) writer.Reserve32();
    for (size_t i = 0; i < ofType.size(); ++i) {
      writer.PatchU32(firstEventSlot + uint32_t(i) * 4, writer.Position());
      WriteEvent(writer, *ofType[i]);
    }
  }
}

void WriteObjectRecord(ImageWriter& writer, const ObjectDescription& object, int formatVersion) {
  writer.Text(object.name);
  writer.U32(object.spriteWord);
  WriteBool(writer, object.visible);
  WriteBool(writer, object.solid);
  writer.I32(object.depth);
  WriteBool(writer, object.persistent);
  writer.I32(object.parentIndex);
  writer.I32(object.maskIndex);
  if (formatVersion >= kPhysicsFormat) WritePhysics(writer, object.physics, formatVersion);
  WriteEventLists(writer, object.events);
}

// The payload: the record table and the records.
void WriteObjectTable(ImageWriter& writer, const std::vector<std::optional<ObjectDescription>>& objects,
                      int formatVersion) {
  ImageWriter::RecordTable table(writer, uint32_t(objects.size()));
  for (const std::optional<ObjectDescription>& object : objects) {
    if (!object) {
      table.SkipRecord();
      continue;
    }
    table.BeginRecord();
    WriteObjectRecord(writer, *object, formatVersion);
  }
}

}  // namespace

void WriteActionList(ImageWriter& writer, int32_t codeIndex) {
  writer.U32(1);
  const uint32_t actionSlot = writer.Reserve32();
  writer.PatchU32(actionSlot, writer.Position());
  for (uint32_t word = 0; word < kActionWords; ++word) writer.I32(word == kActionCodeIndexWord ? codeIndex : 0);
}

void WriteObjectChunk(ImageWriter& writer, const std::vector<std::optional<ObjectDescription>>& objects,
                      int formatVersion) {
  writer.BeginChunk("OBJT");
  WriteObjectTable(writer, objects, formatVersion);
  writer.EndChunk();
}

void AddObjectChunk(GameDescription& game, std::vector<std::optional<ObjectDescription>> objects) {
  const int formatVersion = game.header ? game.header->formatVersion : HeaderDescription().formatVersion;
  // The writer frames extra chunks itself: the hook writes the payload.
  game.extraChunks.push_back({"OBJT", [objects = std::move(objects), formatVersion](ImageWriter& writer) {
                                WriteObjectTable(writer, objects, formatVersion);
                              }});
}

std::vector<std::optional<ObjectDescription>> DescribeCompiledObjects() {
  std::vector<std::optional<ObjectDescription>> objects(static_cast<size_t>(GameObjectCount()));
  for (const GameObjectEntry& entry : kGameObjects) {
    ObjectDescription& object = objects[size_t(entry.number)].emplace();
    object.name = entry.name;
    object.spriteWord = uint32_t(entry.sprite);
    object.maskIndex = entry.mask;
    object.parentIndex = entry.parent;
    object.depth = entry.depth;
    object.persistent = entry.persistent;
    object.visible = entry.visible;
    object.solid = entry.solid;
  }
  for (int32_t index = 0; index < kGameCodeCount; ++index) {
    const CodeTableEntry& entry = kGameCodeTable[index];
    if (entry.kind != CodeKind::ObjectEvent) continue;
    objects[size_t(GameObjectIndex(entry.owner))]->events.push_back({entry.eventType, entry.number, index});
  }
  return objects;
}

}  // namespace datawriter
