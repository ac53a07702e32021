// The "OBJT" chunk: one record per object, read into the object table.
//
// Record (32-bit words from the record's offset):
//   0 name, 4 sprite, 8 visible, 12 solid, 16 depth, 20 persistent,
//   24 parent index, 28 mask;
//   from format 6 the physics block: 32 enabled, 36 sensor, 40 shape kind,
//   44 density, 48 restitution, 52 collision group, 56 linear damping,
//   60 angular damping, 64 point count n; from format 9 also 68 friction,
//   72 awake, 76 kinematic; then n points {x, y};
//   then the event lists: a count T and T offsets, list t holding the events
//   of type t as a count and that many offsets of event records.
// Event record: {subtype, action count, action offsets...}; the code index
// of the event is word 8 of its first action.
#include <cstdio>

#include "runtime/Code/CCode.h"
#include "runtime/Object/EventCode.h"
#include "runtime/Object/GameObject.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Run/GameData.h"
#include "runtime/Run/GameDataState.h"
#include "runtime/Run/GameHeader.h"

uint32_t ObjectSpriteMarkerBits = 0;

namespace {

constexpr uint32_t kBaseRecordSize = 32;
constexpr int32_t kPhysicsFormat = 6;
constexpr int32_t kExtendedPhysicsFormat = 9;
constexpr uint32_t kPhysicsPointsOffset = 68;
constexpr uint32_t kExtendedPhysicsPointsOffset = 80;
constexpr uint32_t kActionCodeIndexOffset = 32;
constexpr uint32_t kSpriteIndexBits = 0x70000000;
constexpr uint32_t kSpriteMarkerBit = 0x80000000;

// Why a record could not be read, for the damaged-chunk report.
struct RecordReader {
  const Chunk& chunk;
  const DataView& image;
  const char* fault = nullptr;

  bool Fail(const char* what) {
    fault = what;
    return false;
  }
};

bool ReadBool(const DataView& record, uint32_t offset, bool& value) {
  uint32_t word = 0;
  if (!record.ReadU32(offset, word)) return false;
  value = word != 0;
  return true;
}

int32_t SpriteIndexOfWord(uint32_t word) {
  if ((word & kSpriteIndexBits) != 0) return int32_t(word);
  ObjectSpriteMarkerBits |= word & kSpriteMarkerBit;
  return int32_t(word & ~kSpriteMarkerBit);
}

bool ReadPhysics(RecordReader& reader, const DataView& record, int32_t format, ObjectPhysicsProperties& physics,
                 uint32_t& listsOffset) {
  int32_t pointCount = 0;
  const bool read = ReadBool(record, 32, physics.usesPhysics) && ReadBool(record, 36, physics.sensor) &&
                    record.ReadI32(40, physics.shape) && record.ReadF32(44, physics.density) &&
                    record.ReadF32(48, physics.restitution) && record.ReadI32(52, physics.collisionGroup) &&
                    record.ReadF32(56, physics.linearDamping) && record.ReadF32(60, physics.angularDamping) &&
                    record.ReadI32(64, pointCount);
  if (!read) return reader.Fail("an object record runs past the end of the file");
  uint32_t pointsOffset = kPhysicsPointsOffset;
  if (format >= kExtendedPhysicsFormat) {
    if (!record.ReadF32(68, physics.friction) || !ReadBool(record, 72, physics.startAwake) ||
        !ReadBool(record, 76, physics.kinematic)) {
      return reader.Fail("an object record runs past the end of the file");
    }
    pointsOffset = kExtendedPhysicsPointsOffset;
  }
  const uint64_t pointBytes = uint64_t(uint32_t(pointCount)) * sizeof(PhysicsShapePoint);
  if (pointCount < 0 || !record.Holds(pointsOffset, pointBytes)) {
    return reader.Fail("the physics shape points of an object lie outside the file");
  }
  physics.pointCount = pointCount;
  if (pointCount > 0) {
    physics.points = static_cast<PhysicsShapePoint*>(MEM_ALLOC(uint32_t(pointBytes), false));
    for (int32_t i = 0; i < pointCount; ++i) {
      record.ReadF32(pointsOffset + uint32_t(i) * 8, physics.points[i].x);
      record.ReadF32(pointsOffset + uint32_t(i) * 8 + 4, physics.points[i].y);
    }
  }
  listsOffset = uint32_t(pointsOffset + pointBytes);
  return true;
}

bool GameRunsCode() { return CompiledGamePresent() || GameCodeChunk.entryCount > 0; }

// One event record at an image offset: its subtype and its handler.
bool ReadEvent(RecordReader& reader, uint32_t offset, int32_t& subtype, CEvent*& event) {
  const DataView& image = reader.image;
  uint32_t actionCount = 0;
  if (!image.ReadI32(offset, subtype) || !image.ReadU32(uint64_t(offset) + 4, actionCount)) {
    return reader.Fail("an event record lies outside the file");
  }
  event = new CEvent();
  if (actionCount == 0) return true;
  uint32_t action = 0;
  int32_t codeIndex = -1;
  if (!image.ReadU32(uint64_t(offset) + 8, action) || !image.ReadI32(uint64_t(action) + kActionCodeIndexOffset, codeIndex)) {
    delete event;
    event = nullptr;
    return reader.Fail("an event action lies outside the file");
  }
  if (!OptionalCodeIndexInTable(codeIndex)) {
    delete event;
    event = nullptr;
    return reader.Fail("an event's code index names no code entry");
  }
  if (codeIndex >= 0 && GameRunsCode()) event->code = new CCode(codeIndex, 0);
  return true;
}

bool ReadEventLists(RecordReader& reader, const DataView& record, uint32_t listsOffset, CGameObject& object) {
  const DataView& image = reader.image;
  uint32_t typeCount = 0;
  if (!record.ReadU32(listsOffset, typeCount) || !record.Holds(uint64_t(listsOffset) + 4, uint64_t(typeCount) * 4)) {
    return reader.Fail("the event lists of an object lie outside the file");
  }
  for (uint32_t type = 0; type < typeCount; ++type) {
    uint32_t listOffset = 0, eventCount = 0;
    record.ReadU32(uint64_t(listsOffset) + 4 + uint64_t(type) * 4, listOffset);
    if (!image.ReadU32(listOffset, eventCount) || !image.Holds(uint64_t(listOffset) + 4, uint64_t(eventCount) * 4)) {
      return reader.Fail("an event list lies outside the file");
    }
    for (uint32_t i = 0; i < eventCount; ++i) {
      uint32_t eventOffset = 0;
      image.ReadU32(uint64_t(listOffset) + 4 + uint64_t(i) * 4, eventOffset);
      int32_t subtype = 0;
      CEvent* event = nullptr;
      if (!ReadEvent(reader, eventOffset, subtype, event)) return false;
      object.AddOwnEvent(int32_t(type), subtype, event);
    }
  }
  return true;
}

bool ReadObjectRecord(RecordReader& reader, const DataView& record, CGameObject& object) {
  uint32_t nameOffset = 0, spriteWord = 0;
  bool visible = false, solid = false, persistent = false;
  const bool read = record.ReadU32(0, nameOffset) && record.ReadU32(4, spriteWord) && ReadBool(record, 8, visible) &&
                    ReadBool(record, 12, solid) && record.ReadI32(16, object.depth) &&
                    ReadBool(record, 20, persistent) && record.ReadI32(24, object.parentIndex) &&
                    record.ReadI32(28, object.maskIndex);
  const char* name = nullptr;
  if (!read) return reader.Fail("an object record runs past the end of the file");
  if (!ImageText(reader.image, nameOffset, name)) return reader.Fail("the name of an object lies outside the file");
  object.SetName(name != nullptr ? name : "");
  object.spriteIndex = SpriteIndexOfWord(spriteWord);
  object.flags &= ~(OBJECT_SOLID | OBJECT_VISIBLE | OBJECT_PERSISTENT);
  if (visible) object.flags |= OBJECT_VISIBLE;
  if (solid) object.flags |= OBJECT_SOLID;
  if (persistent) object.flags |= OBJECT_PERSISTENT;

  const int32_t format = GameHeader.formatVersion;
  uint32_t listsOffset = kBaseRecordSize;
  if (format >= kPhysicsFormat && !ReadPhysics(reader, record, format, object.physics, listsOffset)) return false;
  return ReadEventLists(reader, record, listsOffset, object);
}

bool Refuse(RecordReader& reader, const char* what) {
  ReportDamagedChunk(reader.chunk, what);
  Object_Init();
  return false;
}

}  // namespace

bool Object_LoadChunk(const Chunk& chunk, const DataView& image) {
  Object_Init();
  RecordReader reader{chunk, image};
  RecordTable records;
  if (!records.Open(chunk.payload, image)) return Refuse(reader, "the object table runs past the chunk");
  // Objects are numbered by their slot; empty slots count too.
  Object_ReserveSlots(int32_t(records.Count()));

  for (uint32_t i = 0; i < records.Count(); ++i) {
    DataView record;
    if (!records.Record(i, kBaseRecordSize, record)) return Refuse(reader, "an object record lies outside the file");
    if (record.Empty()) continue;
    CGameObject* object = new CGameObject(int32_t(i));
    SetObject(object);
    if (!ReadObjectRecord(reader, record, *object)) return Refuse(reader, reader.fault);
  }
  if (!LinkObjectParents()) {
    static char text[160];
    std::snprintf(text, sizeof text, "the parent chain of object %s loops back on itself",
                  GetObjectName(FindObjectParentLoop()));
    return Refuse(reader, text);
  }
  return true;
}
