// The instance record of a saved game: fixed fields, the optional path and
// timeline state, the layer, then every variable in the value save format.
#include <algorithm>
#include <cstdint>

#include "runtime/Base/ValueSave.h"
#include "runtime/Buffer/IBuffer.h"
#include "runtime/Buffer/SaveFields.h"
#include "runtime/Object/Instance.h"
#include "runtime/Base/ValueCompare.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Support/Console.h"
#include "runtime/Variable/VariableNames.h"

const char kVariableMismatchWarning[] = "WARNING! game_load variable mismatch - unpredictable results!";

namespace {

// Every saved value record takes at least its 4-byte kind field.
constexpr int64_t kSmallestValueRecordBytes = 4;

void WriteS32(IBuffer& writer, int32_t number) { WriteSaveS32(writer, number); }
void WriteU32(IBuffer& writer, uint32_t number) { WriteSaveU32(writer, number); }
void WriteF32(IBuffer& writer, float number) { WriteSaveF32(writer, number); }
bool ReadS32(IBuffer& reader, int32_t& number) { return ReadSaveS32(reader, number); }
bool ReadU32(IBuffer& reader, uint32_t& number) { return ReadSaveU32(reader, number); }
bool ReadF32(IBuffer& reader, float& number) { return ReadSaveF32(reader, number); }

// The fixed part of the record, in record order.
struct SavedInstanceFields {
  int32_t id;
  uint32_t flags;
  int32_t objectIndex;
  int32_t spriteIndex;
  float imageIndex, imageSpeed, imageXScale, imageYScale, imageAngle, imageAlpha;
  uint32_t imageBlend;
  int32_t maskIndex;
  float depth;
  float x, y, xStart, yStart, xPrevious, yPrevious;
  float direction, speed, friction, gravityDirection, gravity, hSpeed, vSpeed;
  int32_t bboxLeft, bboxRight, bboxTop, bboxBottom;
  int32_t persistent;
  int32_t alarms[INSTANCE_ALARM_COUNT];
  int32_t hasPathState;
  InstancePathState path;
  int32_t layerId;
};

bool ReadPathState(IBuffer& reader, InstancePathState& path) {
  return ReadS32(reader, path.pathIndex) && ReadF32(reader, path.pathPosition) &&
         ReadF32(reader, path.pathPositionPrevious) && ReadF32(reader, path.pathSpeed) &&
         ReadF32(reader, path.pathScale) && ReadF32(reader, path.pathOrientation) &&
         ReadS32(reader, path.pathEndAction) && ReadF32(reader, path.pathOriginX) &&
         ReadF32(reader, path.pathOriginY) && ReadS32(reader, path.timelineIndex) &&
         ReadF32(reader, path.timelinePreviousPosition) && ReadF32(reader, path.timelinePosition) &&
         ReadF32(reader, path.timelineSpeed);
}

bool ReadFixedFields(IBuffer& reader, SavedInstanceFields& record) {
  bool ok = ReadS32(reader, record.id) && ReadU32(reader, record.flags) && ReadS32(reader, record.objectIndex) &&
            ReadS32(reader, record.spriteIndex) && ReadF32(reader, record.imageIndex) &&
            ReadF32(reader, record.imageSpeed) && ReadF32(reader, record.imageXScale) &&
            ReadF32(reader, record.imageYScale) && ReadF32(reader, record.imageAngle) &&
            ReadF32(reader, record.imageAlpha) && ReadU32(reader, record.imageBlend) &&
            ReadS32(reader, record.maskIndex) && ReadF32(reader, record.depth);
  float* const motion[] = {&record.x,        &record.y,         &record.xStart,  &record.yStart,
                           &record.xPrevious, &record.yPrevious, &record.direction, &record.speed,
                           &record.friction,  &record.gravityDirection, &record.gravity, &record.hSpeed,
                           &record.vSpeed};
  for (float* field : motion) ok = ok && ReadF32(reader, *field);
  ok = ok && ReadS32(reader, record.bboxLeft) && ReadS32(reader, record.bboxRight) &&
       ReadS32(reader, record.bboxTop) && ReadS32(reader, record.bboxBottom) && ReadS32(reader, record.persistent);
  for (int32_t& alarm : record.alarms) ok = ok && ReadS32(reader, alarm);
  ok = ok && ReadS32(reader, record.hasPathState);
  if (ok && record.hasPathState == 1) ok = ReadPathState(reader, record.path);
  return ok && ReadS32(reader, record.layerId);
}

// The saved variables, read completely before any is stored.
class SavedVariables {
 public:
  SavedVariables() = default;
  ~SavedVariables() {
    for (int32_t i = 0; i < read_; ++i) FreeValue(values_[i]);
    MEM_FREE(values_);
  }
  SavedVariables(const SavedVariables&) = delete;
  SavedVariables& operator=(const SavedVariables&) = delete;

  // The count must be one that the bytes left could hold.
  bool Read(IBuffer& reader) {
    if (!ReadS32(reader, count_)) return false;
    const int64_t fits = reader.BytesLeft() / kSmallestValueRecordBytes;
    if (count_ < 0 || count_ > fits || int64_t(count_) > int64_t(UINT32_MAX / sizeof(ScriptValue))) return false;
    if (count_ == 0) return true;
    values_ = static_cast<ScriptValue*>(MEM_ALLOC(uint32_t(count_) * uint32_t(sizeof(ScriptValue)), true));
    for (; read_ < count_;) {
      ScriptValue& value = values_[read_];
      value = MakeUndefinedValue();
      ++read_;  // counted before reading: a partly read value is still released
      if (!ReadArrayValue(value, reader)) return false;
    }
    return true;
  }

  int32_t Count() const { return count_; }
  ScriptValue& At(int32_t index) { return values_[index]; }

 private:
  ScriptValue* values_ = nullptr;
  int32_t count_ = 0;
  int32_t read_ = 0;
};

// Moves a read value into a member; a saved array becomes the member's own.
void MoveValueInto(ScriptValue& target, ScriptValue& source) {
  FreeValue(target);
  target = source;
  if (target.Kind() == KIND_ARRAY && target.array != nullptr && target.array->owner == &source) {
    target.array->owner = &target;
  }
  source = MakeUndefinedValue();
}

}  // namespace

void CInstance::WriteState(IBuffer& writer) {
  if ((instanceFlags & INSTANCE_BBOX_DIRTY) != 0) ComputeBoundingBox(true);
  WriteS32(writer, id);
  WriteU32(writer, instanceFlags);
  WriteS32(writer, objectIndex);
  WriteS32(writer, spriteIndex);
  for (float field : {imageIndex, imageSpeed, imageXScale, imageYScale, imageAngle, imageAlpha}) WriteF32(writer, field);
  WriteU32(writer, imageBlend);
  WriteS32(writer, maskIndex);
  WriteF32(writer, depth);
  for (float field : {x, y, xStart, yStart, xPrevious, yPrevious, direction, speed, friction, gravityDirection, gravity,
                      hSpeed, vSpeed}) {
    WriteF32(writer, field);
  }
  for (int32_t edge : {bbox.left, bbox.right, bbox.top, bbox.bottom}) WriteS32(writer, edge);
  WriteS32(writer, (instanceFlags & INSTANCE_PERSISTENT) != 0 ? 1 : 0);
  for (int32_t alarm : alarms) WriteS32(writer, alarm);
  WriteS32(writer, pathState != nullptr ? 1 : 0);
  if (pathState != nullptr) {
    const InstancePathState& path = *pathState;
    WriteS32(writer, path.pathIndex);
    for (float field : {path.pathPosition, path.pathPositionPrevious, path.pathSpeed, path.pathScale,
                        path.pathOrientation}) {
      WriteF32(writer, field);
    }
    WriteS32(writer, path.pathEndAction);
    WriteF32(writer, path.pathOriginX);
    WriteF32(writer, path.pathOriginY);
    WriteS32(writer, path.timelineIndex);
    for (float field : {path.timelinePreviousPosition, path.timelinePosition, path.timelineSpeed}) {
      WriteF32(writer, field);
    }
  }
  WriteS32(writer, layerId);
  if (slotCount <= 0) return;

  const int32_t count = InstanceVariableCount();
  WriteS32(writer, count);
  // A member the instance never held is saved as unset; looking it up does
  // not create it, so saving leaves the instance as it was.
  const ScriptValue unset = MakeUnsetValue();
  for (int32_t member = 0; member < count; ++member) {
    const ScriptValue* value = nullptr;
    if (slots != nullptr) value = member < slotCapacity ? &slots[member] : nullptr;
    else if (slotMap != nullptr) value = slotMap->Find(member);
    WriteValueToBuffer(value != nullptr ? *value : unset, writer);
  }
}

bool CInstance::ReadState(IBuffer& reader, bool addToObjectList) {
  SavedInstanceFields record{};
  if (!ReadFixedFields(reader, record)) return false;
  SavedVariables variables;
  if (slotCount > 0 && !variables.Read(reader)) return false;

  // The whole record is valid: apply it.
  instanceFlags = (record.flags & ~INSTANCE_ON_LAYER) | (instanceFlags & INSTANCE_ON_LAYER);
  const bool deactivated = (instanceFlags & INSTANCE_DEACTIVATED) != 0;
  SetObjectIndex(record.objectIndex, addToObjectList && !deactivated);
  lastFrameCount = -1.0f;
  id = record.id;
  spriteIndex = record.spriteIndex;
  imageIndex = record.imageIndex;
  imageSpeed = record.imageSpeed;
  imageXScale = record.imageXScale;
  imageYScale = record.imageYScale;
  imageAngle = record.imageAngle;
  imageAlpha = record.imageAlpha;
  imageBlend = record.imageBlend;
  maskIndex = record.maskIndex;
  depth = record.depth;
  x = record.x;
  y = record.y;
  xStart = record.xStart;
  yStart = record.yStart;
  xPrevious = record.xPrevious;
  yPrevious = record.yPrevious;
  direction = record.direction;
  speed = record.speed;
  friction = record.friction;
  gravityDirection = record.gravityDirection;
  gravity = record.gravity;
  hSpeed = record.hSpeed;
  vSpeed = record.vSpeed;
  bbox = {record.bboxLeft, record.bboxTop, record.bboxRight, record.bboxBottom};
  if (record.persistent != 0) instanceFlags |= INSTANCE_PERSISTENT;
  else instanceFlags &= ~INSTANCE_PERSISTENT;
  for (int32_t i = 0; i < INSTANCE_ALARM_COUNT; ++i) alarms[i] = record.alarms[i];
  if (record.hasPathState == 1) {
    const InstancePathState& saved = record.path;
    InstancePathState& path = PathState();
    path = saved;
    SetPathPosition(saved.pathPosition);
    SetPathPositionPrevious(saved.pathPositionPrevious);
  }
  layerId = record.layerId;

  if (slotCount <= 0) return true;
  if (variables.Count() != InstanceVariableCount()) DebugConsole->Output("%s\n", kVariableMismatchWarning);
  // Values beyond what the instance is sized for name no variable of this
  // game: they were read and are dropped.
  const int32_t stored = std::min(variables.Count(), slotCount);
  for (int32_t member = 0; member < stored; ++member) {
    ScriptValue& value = variables.At(member);
    if (slots != nullptr) {
      if (member < slotCapacity) MoveValueInto(slots[member], value);
      continue;
    }
    // An unset value only clears a member the instance holds.
    ScriptValue* target = value.Kind() == KIND_UNSET ? FindSlot(member) : GetSlot(member);
    if (target != nullptr) MoveValueInto(*target, value);
  }
  return true;
}
