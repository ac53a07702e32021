// The "ROOM" chunk: a count and that many offsets of ROOM records, each
// record a fixed block of words with four lists (backgrounds, views, placed
// instances, tiles) and, for records of version 2 and later, a layer list.
// Every offset is checked against the image before it is followed; a record
// that leaves the image refuses the whole chunk.
#include <cmath>
#include <vector>

#include "runtime/Code/CCode.h"
#include "runtime/Graphics_API/Camera.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Physics/PhysicsWorld.h"
#include "runtime/Room/Room.h"
#include "runtime/Run/GameData.h"
#include "runtime/Run/GameDataState.h"
#include "runtime/Run/GameHeader.h"

namespace {

// Record layout (offsets of the ROOM record).
constexpr uint32_t kNameWord = 0;
constexpr uint32_t kCaptionWord = 4;
constexpr uint32_t kWidthWord = 8;
constexpr uint32_t kHeightWord = 12;
constexpr uint32_t kSpeedWord = 16;
constexpr uint32_t kPersistentWord = 20;
constexpr uint32_t kColourWord = 24;
constexpr uint32_t kShowColourWord = 28;
constexpr uint32_t kCreationCodeWord = 32;
constexpr uint32_t kFlagsHalf = 36;
constexpr uint32_t kVersionHalf = 38;
constexpr uint32_t kBackgroundListWord = 40;
constexpr uint32_t kViewListWord = 44;
constexpr uint32_t kInstanceListWord = 48;
constexpr uint32_t kTileListWord = 52;
constexpr uint32_t kPhysicsWord = 56;
constexpr uint32_t kGravityXWord = 76;
constexpr uint32_t kGravityYWord = 80;
constexpr uint32_t kPixelsToMetresWord = 84;
constexpr uint32_t kLayerListWord = 88;

// The record's size up to the lists, up to the physics block, and with the
// layer list offset.
constexpr uint32_t kBaseRecordSize = 56;
constexpr uint32_t kPhysicsRecordSize = 88;
constexpr uint32_t kLayerRecordSize = 92;

// Format versions at which the physics block is present.
constexpr int32_t kPhysicsFormatVersion = 6;

constexpr uint16_t kFlagViewsEnabled = 1u << 0;
constexpr uint16_t kFlagClearViewBackground = 1u << 1;
constexpr uint16_t kFlagKeepDisplayBuffer = 1u << 2;

constexpr uint32_t kBackgroundEntrySize = 40;
constexpr uint32_t kViewEntrySize = 56;
constexpr uint32_t kInstanceEntrySize = 48;
constexpr uint32_t kTileEntrySize = 48;

// Reading one record: every failure names what was wrong.
class RecordReader {
 public:
  RecordReader(const Chunk& chunk, const DataView& image) : chunk_(chunk), image_(image) {}

  bool Fail(const char* what) {
    ReportDamagedChunk(chunk_, what);
    return false;
  }

  // The entry offsets of the list at `listOffset` (0: an empty list), each
  // entry checked to hold `entrySize` bytes. An entry offset of 0 stays 0.
  bool ReadList(uint32_t listOffset, uint32_t entrySize, std::vector<uint32_t>& entries) {
    entries.clear();
    if (listOffset == 0) return true;
    uint32_t count = 0;
    if (!image_.ReadU32(listOffset, count) || !image_.Holds(uint64_t(listOffset) + 4, uint64_t(count) * 4)) {
      return Fail("a room list runs past the file");
    }
    entries.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
      uint32_t entry = 0;
      image_.ReadU32(uint64_t(listOffset) + 4 + uint64_t(i) * 4, entry);
      if (entry != 0 && !image_.Holds(entry, entrySize)) return Fail("a room list entry lies outside the file");
      entries.push_back(entry);
    }
    return true;
  }

  int32_t I32(uint32_t at) const {
    int32_t value = 0;
    image_.ReadI32(at, value);
    return value;
  }
  uint32_t U32(uint32_t at) const {
    uint32_t value = 0;
    image_.ReadU32(at, value);
    return value;
  }
  float F32(uint32_t at) const {
    float value = 0.0f;
    image_.ReadF32(at, value);
    return value;
  }
  bool Text(uint32_t offset, std::string& text) {
    const char* found = nullptr;
    if (!ImageText(image_, offset, found)) return Fail("a room text lies outside the file");
    text = found != nullptr ? found : "";
    return true;
  }
  const DataView& Image() const { return image_; }

 private:
  const Chunk& chunk_;
  const DataView& image_;
};

void ReadBackground(const RecordReader& reader, uint32_t at, RoomBackground& background) {
  background.visible = reader.I32(at) != 0;
  background.foreground = reader.I32(at + 4) != 0;
  background.index = reader.I32(at + 8);
  background.x = float(reader.I32(at + 12));
  background.y = float(reader.I32(at + 16));
  background.htiled = reader.I32(at + 20) != 0;
  background.vtiled = reader.I32(at + 24) != 0;
  background.hspeed = float(reader.I32(at + 28));
  background.vspeed = float(reader.I32(at + 32));
  background.blend = 0xFFFFFF;
  background.alpha = 1.0f;
  // Stretching needs the background's size: the background module scales
  // a stretched background when it is drawn.
}

void ReadView(const RecordReader& reader, uint32_t at, RoomView& view) {
  view.visible = reader.I32(at) != 0;
  view.xview = float(reader.I32(at + 4));
  view.yview = float(reader.I32(at + 8));
  view.wview = float(reader.I32(at + 12));
  view.hview = float(reader.I32(at + 16));
  view.xport = reader.I32(at + 20);
  view.yport = reader.I32(at + 24);
  view.wport = reader.I32(at + 28);
  view.hport = reader.I32(at + 32);
  view.angle = 0.0f;
  view.hborder = reader.I32(at + 36);
  view.vborder = reader.I32(at + 40);
  view.hspeed = reader.I32(at + 44);
  view.vspeed = reader.I32(at + 48);
  view.object = reader.I32(at + 52);
  if (NewDataFormat) {
    int32_t record[14];
    for (int i = 0; i < 14; ++i) record[i] = reader.I32(at + 4 * uint32_t(i));
    view.camera = CameraManager_CreateFromView(record)->id;
  }
}

RoomInstanceRecord ReadInstance(const RecordReader& reader, uint32_t at) {
  RoomInstanceRecord record;
  record.x = reader.I32(at);
  record.y = reader.I32(at + 4);
  record.objectIndex = reader.I32(at + 8);
  record.id = reader.I32(at + 12);
  // The code indices become places in the code table (no code for -1).
  record.creationCode = AddCode(reader.I32(at + 16), 0);
  record.xscale = reader.F32(at + 20);
  record.yscale = reader.F32(at + 24);
  record.imageSpeed = reader.F32(at + 28);
  record.imageIndex = reader.I32(at + 32);
  record.colour = reader.U32(at + 36);
  record.angle = reader.F32(at + 40);
  record.preCreateCode = AddCode(reader.I32(at + 44), 0);
  return record;
}

RoomTileRecord ReadTile(const RecordReader& reader, uint32_t at) {
  RoomTileRecord record;
  record.x = reader.I32(at);
  record.y = reader.I32(at + 4);
  record.background = reader.I32(at + 8);
  record.left = reader.I32(at + 12);
  record.top = reader.I32(at + 16);
  record.width = reader.I32(at + 20);
  record.height = reader.I32(at + 24);
  record.depth = reader.I32(at + 28);
  record.id = reader.I32(at + 32);
  record.xscale = reader.F32(at + 36);
  record.yscale = reader.F32(at + 40);
  record.colour = reader.U32(at + 44);
  return record;
}

bool GameRunsCode() { return CompiledGamePresent() || GameCodeChunk.entryCount > 0; }

// Gravity is stored as a float and kept as a whole number: a value the
// integer cannot hold (NaN included) is damage, not a world.
bool WholeGravity(float stored, int32_t& gravity) {
  if (!(std::fabs(stored) < 2147483648.0f)) return false;
  gravity = int32_t(stored);
  return true;
}

}  // namespace

bool CRoom::LoadFromChunk(const Chunk& chunk, const DataView& image, uint32_t at) {
  RecordReader reader(chunk, image);
  const bool physicsBlock = GameHeader.formatVersion >= kPhysicsFormatVersion;
  if (!image.Holds(at, physicsBlock ? kPhysicsRecordSize : kBaseRecordSize)) {
    return reader.Fail("a room record runs past the file");
  }
  Clear();
  if (!reader.Text(reader.U32(at + kNameWord), name) || !reader.Text(reader.U32(at + kCaptionWord), caption)) {
    return false;
  }
  width = reader.I32(at + kWidthWord);
  height = reader.I32(at + kHeightWord);
  speed = reader.I32(at + kSpeedWord);
  persistent = reader.I32(at + kPersistentWord) != 0;
  backgroundColour = reader.U32(at + kColourWord);
  showBackgroundColour = reader.I32(at + kShowColourWord) != 0;
  const int32_t codeIndex = reader.I32(at + kCreationCodeWord);
  if (!OptionalCodeIndexInTable(codeIndex)) return reader.Fail("a room's creation code names no code entry");
  if (GameRunsCode() && codeIndex >= 0) {
    creationCode = new CCode(codeIndex, 0);
    ownsCreationCode = true;
  }
  uint16_t flags = 0;
  uint16_t version = 0;
  image.ReadU16(at + kFlagsHalf, flags);
  image.ReadU16(at + kVersionHalf, version);
  viewsEnabled = (flags & kFlagViewsEnabled) != 0;
  clearViewBackground = (flags & kFlagClearViewBackground) != 0;
  clearDisplayBuffer = (flags & kFlagKeepDisplayBuffer) == 0;
  recordVersion = int16_t(version);

  physicsWorldEnabled = false;
  if (physicsBlock) {
    physicsWorldEnabled = reader.I32(at + kPhysicsWord) != 0;
    if (!WholeGravity(reader.F32(at + kGravityXWord), gravityX) ||
        !WholeGravity(reader.F32(at + kGravityYWord), gravityY)) {
      return reader.Fail("a room's gravity is out of range");
    }
    pixelsToMetres = reader.F32(at + kPixelsToMetresWord);
    if (physicsWorldEnabled) {
      physicsWorld = CPhysicsWorld_Construct(pixelsToMetres, PhysicsFrameRateOf(this));
      CPhysicsWorld_SetGravity(physicsWorld, float(gravityX), float(gravityY));
    }
  }

  std::vector<uint32_t> entries;
  if (!reader.ReadList(reader.U32(at + kBackgroundListWord), kBackgroundEntrySize, entries)) return false;
  for (size_t i = 0; i < entries.size() && i < size_t(ROOM_BACKGROUND_COUNT); ++i) {
    if (entries[i] != 0) ReadBackground(reader, entries[i], backgrounds[i]);
  }
  if (!reader.ReadList(reader.U32(at + kViewListWord), kViewEntrySize, entries)) return false;
  for (size_t i = 0; i < entries.size() && i < size_t(ROOM_VIEW_COUNT); ++i) {
    if (entries[i] != 0) ReadView(reader, entries[i], views[i]);
  }
  if (!reader.ReadList(reader.U32(at + kInstanceListWord), kInstanceEntrySize, entries)) return false;
  instanceRecords.clear();
  instanceRecords.reserve(entries.size());
  for (uint32_t entry : entries) {
    if (entry == 0) continue;
    if (!OptionalCodeIndexInTable(reader.I32(entry + 16)) || !OptionalCodeIndexInTable(reader.I32(entry + 44))) {
      return reader.Fail("an instance's creation code names no code entry");
    }
    instanceRecords.push_back(ReadInstance(reader, entry));
  }
  if (!reader.ReadList(reader.U32(at + kTileListWord), kTileEntrySize, entries)) return false;
  tileRecords.clear();
  tileRecords.reserve(entries.size());
  for (uint32_t entry : entries) {
    if (entry != 0) tileRecords.push_back(ReadTile(reader, entry));
  }

  if (recordVersion > 1 && image.Holds(at, kLayerRecordSize) &&
      !ReadLayerRecords(this, image, reader.U32(at + kLayerListWord))) {
    return reader.Fail("a room layer record lies outside the file");
  }
  return true;
}

bool Room_LoadChunk(const Chunk& chunk, const DataView& image) {
  RecordTable table;
  if (!table.Open(chunk.payload, image)) {
    ReportDamagedChunk(chunk, "the room table runs past the chunk");
    return false;
  }
  SetLastInstanceId(GameHeader.lastInstanceId);
  SetLastTileId(GameHeader.lastTileId);
  std::vector<CRoom*> rooms(table.Count(), nullptr);
  bool whole = true;
  for (uint32_t i = 0; i < table.Count() && whole; ++i) {
    const uint32_t offset = table.OffsetAt(i);
    if (offset == 0) continue;
    rooms[i] = new CRoom();
    whole = rooms[i]->LoadFromChunk(chunk, image, offset);
  }
  if (!whole) {
    for (CRoom* room : rooms) delete room;
    return false;
  }
  Room_SetRoomTable(std::move(rooms), GameHeader.roomOrder);
  return true;
}
