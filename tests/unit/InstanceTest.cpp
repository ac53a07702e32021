// Instances: construction and object defaults, motion, the room list, object
// changes, copying, the save record, the id table, bounding boxes and
// collision tests, physics bodies and path following.
#include "runtime/Object/Instance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <string>
#include <vector>

#include "runtime/Base/ValueCompare.h"
#include "tests/unit/ByteBufferTestSupport.h"
#include "runtime/Buffer/IBuffer.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Object/GameObject.h"
#include "runtime/Object/InstanceBBox.h"
#include "runtime/Path/Path.h"
#include "runtime/Physics/PhysicsFixture.h"
#include "runtime/Physics/PhysicsObject.h"
#include "runtime/Physics/PhysicsWorld.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Room/CollisionTree.h"
#include "runtime/Room/Room.h"
#include "runtime/ScriptObjects/KVObject.h"
#include "runtime/Sprite/SkeletonSeam.h"
#include "runtime/Support/Console.h"
#include "runtime/Support/Error.h"
#include "runtime/Variable/VariableNames.h"
#include "tests/unit/ScriptObjectTestSupport.h"

namespace {

// ---------------------------------------------------------------------------
// Test doubles

// Keeps every line written to it.
class RecordingConsole : public tagIConsole {
 public:
  bool IsReady() override { return true; }
  void Output(const char* format, ...) override {
    char line[4096];
    va_list args;
    va_start(args, format);
    vsnprintf(line, sizeof(line), format, args);
    va_end(args);
    text += line;
  }
  int Count(const std::string& needle) const {
    int count = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++count;
    return count;
  }
  std::string text;
};

// A sprite whose mask tests are counted and answer what the test says.
class CountingSprite : public CSprite {
 public:
  bool PreciseCollidePoint(const SpritePose&, int32_t px, int32_t py) override {
    ++maskTests;
    lastX = px;
    lastY = py;
    return maskAnswer;
  }
  bool PreciseCollideSprite(const SpritePose&, CSprite*, const SpritePose&) override {
    ++maskTests;
    return maskAnswer;
  }
  int maskTests = 0;
  int32_t lastX = 0, lastY = 0;
  bool maskAnswer = true;
};

// ---------------------------------------------------------------------------
// Fixture: one room, objects 0 to 2 (2 a child of 1), sprite 0 a 10x10 box.

constexpr int32_t kPlainObject = 0;
constexpr int32_t kParentObject = 1;
constexpr int32_t kChildObject = 2;
constexpr int32_t kBoxSprite = 0;
constexpr int32_t kRotatedSprite = 1;
constexpr int32_t kPreciseSprite = 2;

class InstanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessMode = true;
    NewDataFormat = false;
    CollisionOptions = CollisionOptionsRecord{};
    SetCurrentRoom(&room_);

    for (int32_t index : {kPlainObject, kParentObject, kChildObject}) {
      objects_[index] = new CGameObject(index);
      SetObject(objects_[index]);
    }
    objects_[kPlainObject]->SetName("obj_plain");
    objects_[kParentObject]->SetName("obj_parent");
    objects_[kParentObject]->spriteIndex = kBoxSprite;
    objects_[kParentObject]->depth = 5;
    objects_[kParentObject]->flags = OBJECT_SOLID | OBJECT_VISIBLE | OBJECT_PERSISTENT;
    objects_[kChildObject]->SetName("obj_child");
    SetObjectParent(objects_[kChildObject], kParentObject);
    objects_[kChildObject]->spriteIndex = kBoxSprite;
    objects_[kChildObject]->maskIndex = kRotatedSprite;
    objects_[kChildObject]->depth = -3;
    objects_[kChildObject]->flags = OBJECT_VISIBLE;

    for (CountingSprite* sprite : {&box_, &rotated_, &precise_}) {
      sprite->width = sprite->height = 10;
      sprite->number = 1;
      sprite->precise = false;
      sprite->bbox_right = sprite->bbox_bottom = 9;
    }
    rotated_.rotated_bbox = true;
    precise_.precise = true;
    AddSprite(kBoxSprite, &box_);
    AddSprite(kRotatedSprite, &rotated_);
    AddSprite(kPreciseSprite, &precise_);
  }

  void TearDown() override {
    while (room_.activeInstances.first != nullptr) DestroyInstance(room_.activeInstances.first, &room_.activeInstances);
    for (CInstance* instance : loose_) delete instance;
    DestroyAllInstances();
    ChangedObjectList.Clear();
    DepthChangeList.Clear();
    SetCurrentRoom(nullptr);
    Object_Init();
    ClearSprites();
    Path_FreeAll();
    DeleteCollisionTree();
    CollisionOptions = CollisionOptionsRecord{};
    InitVariableNameTables(0, 0, 0);
    OutputConsole = savedOutput_;
    DebugConsole = savedDebug_;
    ResetErrorState();
  }

  // A room instance: in the id table and the room's list.
  CInstance* Spawn(int32_t objectIndex, float x = 0.0f, float y = 0.0f) {
    CInstance* instance = CreateInstance(x, y, nextId_++, objectIndex);
    room_.activeInstances.InsertByDepth(instance);
    return instance;
  }
  // An instance on no list, deleted by the fixture.
  CInstance* Loose(int32_t objectIndex, float x = 0.0f, float y = 0.0f) {
    CInstance* instance = new CInstance(x, y, nextId_++, objectIndex, false);
    loose_.push_back(instance);
    return instance;
  }
  RecordingConsole& CaptureOutput() {
    OutputConsole = &output_;
    return output_;
  }
  RecordingConsole& CaptureDebug() {
    DebugConsole = &debug_;
    return debug_;
  }

  CRoom room_;
  CGameObject* objects_[3] = {};  // owned by the object table
  CountingSprite box_, rotated_, precise_;
  std::vector<CInstance*> loose_;
  int32_t nextId_ = FIRST_ROOM_INSTANCE_ID;
  RecordingConsole output_, debug_;
  tagIConsole* savedOutput_ = OutputConsole;
  tagIConsole* savedDebug_ = DebugConsole;
};

// ---------------------------------------------------------------------------
// Construction

TEST_F(InstanceTest, NewInstanceHasTheDefaults) {
  CInstance* instance = Spawn(kPlainObject, 12.0f, 34.0f);
  EXPECT_EQ(instance->gravityDirection, 270.0f);
  for (int32_t i = 0; i < INSTANCE_ALARM_COUNT; ++i) EXPECT_EQ(instance->GetAlarm(i), -1) << i;
  EXPECT_EQ(instance->imageBlend, 0xFFFFFFu);
  EXPECT_EQ(instance->imageXScale, 1.0f);
  EXPECT_EQ(instance->imageYScale, 1.0f);
  EXPECT_EQ(instance->imageAlpha, 1.0f);
  EXPECT_EQ(instance->imageSpeed, 1.0f);
  EXPECT_EQ(instance->layerId, -1);
  EXPECT_EQ(instance->lastFrameCount, -1.0f);
  EXPECT_EQ(instance->xStart, 12.0f);
  EXPECT_EQ(instance->yPrevious, 34.0f);
  EXPECT_EQ(instance->pathState, nullptr);
  EXPECT_NE(instance->instanceFlags & INSTANCE_UNTRANSFORMED, 0u);
  EXPECT_EQ(instance->objectKind, OBJECT_KIND_INSTANCE);
  EXPECT_GE(instance->tableIndex, 0);
  EXPECT_EQ(ObjectTable::At(instance->tableIndex), instance);
  EXPECT_EQ(FindInstanceById(instance->id), instance);
  // Alarms outside 0..11 read -1 and ignore writes.
  instance->SetAlarm(12, 7);
  instance->SetAlarm(-1, 7);
  EXPECT_EQ(instance->GetAlarm(12), -1);
  EXPECT_EQ(instance->GetAlarm(0), -1);
}

TEST_F(InstanceTest, ObjectGivesItsDefaultsAndListsTheInstanceWithItsAncestors) {
  CInstance* parent = Spawn(kParentObject);
  CInstance* child = Spawn(kChildObject);
  EXPECT_EQ(parent->depth, 5.0f);
  EXPECT_EQ(parent->spriteIndex, kBoxSprite);
  const uint32_t expected = INSTANCE_SOLID | INSTANCE_BBOX_DIRTY | INSTANCE_VISIBLE | INSTANCE_PERSISTENT;
  EXPECT_EQ(parent->instanceFlags & expected, expected);
  EXPECT_EQ(child->maskIndex, kRotatedSprite);
  EXPECT_EQ(child->instanceFlags & (INSTANCE_SOLID | INSTANCE_PERSISTENT), 0u);
  EXPECT_NE(child->instanceFlags & INSTANCE_VISIBLE, 0u);

  EXPECT_EQ(objects_[kParentObject]->ownInstances.count, 1);
  EXPECT_EQ(objects_[kParentObject]->allInstances.count, 2);
  EXPECT_EQ(objects_[kChildObject]->allInstances.count, 1);

  // An object number without an object leaves the instance without one.
  CInstance* orphan = Spawn(77);
  EXPECT_EQ(orphan->object, nullptr);
  EXPECT_EQ(orphan->objectIndex, 77);

  DestroyInstance(child, &room_.activeInstances);
  EXPECT_EQ(objects_[kParentObject]->allInstances.count, 1);
  EXPECT_EQ(objects_[kChildObject]->allInstances.count, 0);
}

// ---------------------------------------------------------------------------
// Motion

TEST_F(InstanceTest, SpeedComponentsGiveDirectionAndSpeed) {
  const struct {
    float hSpeed, vSpeed, direction, speed;
  } cases[] = {
      {0.0f, 3.0f, 270.0f, 3.0f},
      {0.0f, -2.0f, 90.0f, 2.0f},
      {3.0f, -3.0f, 45.0f, 4.2426405f},  // not snapped
      {-4.0f, 0.0f, 180.0f, 4.0f},
      {1.0f, 1.0f, 315.0f, 1.4142135f},
      {0.0f, 0.0f, 0.0f, 0.0f},
  };
  for (const auto& c : cases) {
    CInstance* instance = Loose(kPlainObject);
    instance->SetHSpeed(c.hSpeed);
    instance->SetVSpeed(c.vSpeed);
    EXPECT_FLOAT_EQ(instance->direction, c.direction) << c.hSpeed << "," << c.vSpeed;
    EXPECT_FLOAT_EQ(instance->speed, c.speed) << c.hSpeed << "," << c.vSpeed;
  }
}

TEST_F(InstanceTest, DirectionIsKeptModulo360AndSpeedsFollowSnapped) {
  const struct {
    float set, stored, hSpeed, vSpeed;
  } cases[] = {
      {450.0f, 90.0f, 0.0f, -5.0f},
      {-90.0f, -90.0f, 0.0f, 5.0f},
      {180.0f, 180.0f, -5.0f, 0.0f},
      {720.0f, 0.0f, 5.0f, 0.0f},
  };
  for (const auto& c : cases) {
    CInstance* instance = Loose(kPlainObject);
    instance->SetSpeed(5.0f);
    instance->SetDirection(c.set);
    EXPECT_EQ(instance->direction, c.stored) << c.set;
    // Within 0.0001 of an integer: exactly that integer.
    EXPECT_EQ(instance->hSpeed, c.hSpeed) << c.set;
    EXPECT_EQ(instance->vSpeed, c.vSpeed) << c.set;
  }
}

TEST_F(InstanceTest, FrictionStopsInsteadOfReversingAndGravityPulls) {
  CInstance* instance = Loose(kPlainObject);
  instance->SetHSpeed(2.0f);
  instance->friction = 0.5f;
  instance->ApplyFrictionAndGravity();
  EXPECT_FLOAT_EQ(instance->speed, 1.5f);
  instance->friction = 3.0f;
  instance->ApplyFrictionAndGravity();
  EXPECT_EQ(instance->speed, 0.0f);
  EXPECT_EQ(instance->hSpeed, 0.0f);

  instance->friction = 0.0f;
  instance->gravity = 1.0f;  // gravity direction 270: down
  instance->ApplyFrictionAndGravity();
  instance->ApplyFrictionAndGravity();
  EXPECT_FLOAT_EQ(instance->vSpeed, 2.0f);
  EXPECT_FLOAT_EQ(instance->direction, 270.0f);
}

TEST_F(InstanceTest, UnchangedValuesDoNotDirtyTheBoxOrQueueTreeUpdates) {
  CInstance* instance = Loose(kParentObject, 5.0f, 6.0f);
  instance->SetHSpeed(1.0f);
  instance->SetImageAngle(30.0f);
  instance->ComputeBoundingBox(false);
  CollisionOptions.treeInUse = true;  // the solid instance's moves now queue tree updates
  FlushCollisionTreeUpdates();
  ASSERT_FALSE(IsQueuedAsMoved(instance));
  instance->SetPosition(5.0f, 6.0f);
  instance->SetHSpeed(1.0f);
  instance->SetSpeed(instance->speed);
  instance->SetImageAngle(30.0f);
  instance->SetImageXScale(1.0f);
  instance->SetMaskIndex(instance->maskIndex);
  instance->SetSpriteIndex(instance->spriteIndex);
  EXPECT_FALSE(IsQueuedAsMoved(instance));
  EXPECT_EQ(instance->instanceFlags & INSTANCE_BBOX_DIRTY, 0u);

  instance->SetPosition(5.0f, 7.0f);
  EXPECT_TRUE(IsQueuedAsMoved(instance));
  EXPECT_NE(instance->instanceFlags & INSTANCE_BBOX_DIRTY, 0u);
}

TEST_F(InstanceTest, UntransformedFlagFollowsScaleAngleBlendAndAlpha) {
  CInstance* instance = Loose(kPlainObject);
  instance->SetImageAlpha(0.5f);
  EXPECT_EQ(instance->instanceFlags & INSTANCE_UNTRANSFORMED, 0u);
  instance->SetImageXScale(2.0f);
  instance->SetImageAlpha(1.0f);
  EXPECT_EQ(instance->instanceFlags & INSTANCE_UNTRANSFORMED, 0u);  // the scale still differs
  instance->SetImageXScale(1.0f);
  EXPECT_NE(instance->instanceFlags & INSTANCE_UNTRANSFORMED, 0u);
  instance->SetImageBlend(0xFF0000);
  EXPECT_EQ(instance->instanceFlags & INSTANCE_UNTRANSFORMED, 0u);
}

// ---------------------------------------------------------------------------
// The room list

std::vector<float> DepthsOf(const InstanceList& list) {
  std::vector<float> depths;
  for (CInstance* at = list.first; at != nullptr; at = at->roomNext) depths.push_back(at->sortedDepth);
  return depths;
}

TEST_F(InstanceTest, InsertionByDepthKeepsEqualDepthsInInsertionOrder) {
  InstanceList list;
  CInstance* made[6];
  const float depths[] = {0.0f, 10.0f, 20.0f, 10.0f, -5.0f, 30.0f};
  for (int i = 0; i < 6; ++i) {
    made[i] = Loose(kPlainObject);
    made[i]->depth = depths[i];
    list.InsertByDepth(made[i]);
  }
  EXPECT_EQ(DepthsOf(list), (std::vector<float>{-5.0f, 0.0f, 10.0f, 10.0f, 20.0f, 30.0f}));
  EXPECT_EQ(list.count, 6);
  EXPECT_EQ(list.first, made[4]);
  EXPECT_EQ(list.last, made[5]);
  // The later depth-10 instance goes after the earlier one.
  EXPECT_EQ(made[1]->roomNext, made[3]);

  list.Remove(made[4]);
  list.Remove(made[5]);
  list.Remove(made[3]);
  EXPECT_EQ(DepthsOf(list), (std::vector<float>{0.0f, 10.0f, 20.0f}));
  EXPECT_EQ(list.first, made[0]);
  EXPECT_EQ(list.last, made[2]);
  EXPECT_EQ(made[3]->roomNext, nullptr);
  EXPECT_EQ(made[3]->roomPrevious, nullptr);
  EXPECT_FALSE(list.Contains(made[3]));
  for (CInstance* instance : {made[0], made[1], made[2]}) list.Remove(instance);
  EXPECT_EQ(list.count, 0);
  EXPECT_EQ(list.first, nullptr);
}

// Random inserts and removals against a plain model of the rule: after the
// last instance of depth <= the new one, NaN after every number.
TEST_F(InstanceTest, DepthOrderMatchesTheRuleUnderRandomChanges) {
  InstanceList list;
  std::vector<CInstance*> model;
  std::vector<CInstance*> pool;
  for (int i = 0; i < 64; ++i) pool.push_back(Loose(kPlainObject));
  const auto key = [](float depth) { return std::isnan(depth) ? INFINITY : depth; };
  uint32_t seed = 12345;
  const auto next = [&seed](uint32_t range) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % range;
  };
  const float depths[] = {-1.0f, 0.0f, 0.0f, 3.5f, 10.0f, 10.0f, NAN, -0.0f};
  for (int step = 0; step < 2000; ++step) {
    CInstance* instance = pool[next(uint32_t(pool.size()))];
    const auto at = std::find(model.begin(), model.end(), instance);
    if (at != model.end()) {
      list.Remove(instance);
      model.erase(at);
    } else {
      instance->depth = depths[next(8)];
      list.InsertByDepth(instance);
      auto place = model.end();
      while (place != model.begin() && key(instance->depth) < key((*(place - 1))->sortedDepth)) --place;
      model.insert(place, instance);
    }
    std::vector<CInstance*> linked;
    for (CInstance* node = list.first; node != nullptr; node = node->roomNext) linked.push_back(node);
    ASSERT_EQ(linked, model) << "step " << step;
    ASSERT_EQ(list.count, int32_t(model.size()));
    ASSERT_EQ(list.last, model.empty() ? nullptr : model.back());
  }
  for (CInstance* instance : model) list.Remove(instance);
}

// ---------------------------------------------------------------------------
// Object change

TEST_F(InstanceTest, ChangedObjectJoinsItsNewListsOnlyWhenTheDeferredListsRun) {
  CInstance* instance = Spawn(kPlainObject);
  Spawn(kParentObject);
  instance->ChangeObject(kChildObject);
  EXPECT_EQ(instance->object, objects_[kChildObject]);
  EXPECT_EQ(instance->changedFromObject, objects_[kPlainObject]);
  EXPECT_EQ(objects_[kPlainObject]->ownInstances.count, 1);
  EXPECT_EQ(objects_[kChildObject]->ownInstances.count, 0);
  EXPECT_TRUE(ChangedObjectList.Contains(instance));
  // Older data format: the depth follows the object and the instance waits
  // for a layer move.
  EXPECT_EQ(instance->depth, -3.0f);
  EXPECT_TRUE(DepthChangeList.Contains(instance));

  CommitChangedObjects();
  EXPECT_EQ(ChangedObjectList.Count(), 0);
  EXPECT_EQ(instance->changedFromObject, nullptr);
  EXPECT_EQ(objects_[kPlainObject]->ownInstances.count, 0);
  EXPECT_EQ(objects_[kChildObject]->ownInstances.count, 1);
  EXPECT_EQ(objects_[kParentObject]->allInstances.count, 2);
  EXPECT_EQ(room_.activeInstances.first, instance);  // re-sorted by its new depth
}

TEST_F(InstanceTest, NewerDataFormatKeepsTheDepthOnObjectChange) {
  NewDataFormat = true;
  CInstance* instance = Spawn(kPlainObject);
  instance->depth = 42.0f;
  instance->ChangeObject(kParentObject);
  EXPECT_EQ(instance->depth, 42.0f);
  EXPECT_FALSE(DepthChangeList.Contains(instance));
}

TEST_F(InstanceTest, DestroyingDuringAPendingChangeLeavesTheOldObjectsLists) {
  CInstance* instance = Spawn(kPlainObject);
  instance->ChangeObject(kChildObject);
  DestroyInstance(instance, &room_.activeInstances);
  EXPECT_EQ(objects_[kPlainObject]->ownInstances.count, 0);
  EXPECT_EQ(objects_[kChildObject]->ownInstances.count, 0);
  EXPECT_EQ(ChangedObjectList.Count(), 0);
  EXPECT_EQ(FindInstanceById(FIRST_ROOM_INSTANCE_ID), nullptr);
}

// ---------------------------------------------------------------------------
// Copy

TEST_F(InstanceTest, CopyTakesStateMembersAndPathButNotThePathOrigin) {
  InitVariableNameTables(0, 4, 0);
  CInstance* source = Spawn(kParentObject, 3.0f, 4.0f);
  source->SetHSpeed(2.0f);
  source->SetAlarm(3, 9);
  AssignValueString(*source->GetSlot(1), "kept");
  source->SetPathPosition(0.25f);
  source->SetPathOriginX(50.0f);
  source->SetTimelineIndex(2);

  CInstance* copy = Loose(kPlainObject);
  *copy->GetSlot(2) = MakeRealValue(1.0);
  copy->CopyState(*source, true);
  EXPECT_EQ(copy->id, source->id);
  EXPECT_EQ(copy->x, 3.0f);
  EXPECT_EQ(copy->hSpeed, 2.0f);
  EXPECT_EQ(copy->GetAlarm(3), 9);
  EXPECT_EQ(copy->object, objects_[kParentObject]);
  EXPECT_EQ(objects_[kParentObject]->ownInstances.count, 2);
  EXPECT_EQ(objects_[kPlainObject]->ownInstances.count, 0);
  EXPECT_EQ(copy->instanceFlags, source->instanceFlags);
  ASSERT_NE(copy->FindSlot(1), nullptr);
  EXPECT_STREQ(GetValueString(*copy->FindSlot(1)), "kept");
  EXPECT_EQ(copy->FindSlot(2), nullptr);  // its own old member is gone
  ASSERT_NE(copy->pathState, nullptr);
  EXPECT_EQ(copy->pathState->pathPosition, 0.25f);
  EXPECT_EQ(copy->pathState->timelineIndex, 2);
  EXPECT_EQ(copy->pathState->pathOriginX, 0.0f);
}

// ---------------------------------------------------------------------------
// Save record

TEST_F(InstanceTest, SaveRecordRoundTripsStateAndVariables) {
  InitVariableNameTables(0, 3, 0);
  CInstance* saved = Spawn(kParentObject, 7.5f, -2.0f);
  saved->SetHSpeed(3.0f);
  saved->SetAlarm(11, 4);
  saved->SetPathSpeed(2.5f);
  saved->SetPathOriginY(9.0f);
  saved->layerId = 6;
  AssignValueString(*saved->GetSlot(0), "name");
  *saved->GetSlot(2) = MakeRealValue(8.0);
  ByteBuffer buffer;
  saved->WriteState(buffer);
  buffer.Seek(eBuffer_SeekStart, 0);
  EXPECT_EQ(saved->FindSlot(1), nullptr);  // saving creates no member

  CInstance* loaded = Loose(kPlainObject);
  RecordingConsole& debug = CaptureDebug();
  ASSERT_TRUE(loaded->ReadState(buffer, true));
  EXPECT_EQ(buffer.position, buffer.usedSize);  // the whole record was read
  EXPECT_EQ(debug.Count("variable mismatch"), 0);
  EXPECT_EQ(loaded->id, saved->id);
  EXPECT_EQ(loaded->x, 7.5f);
  EXPECT_EQ(loaded->hSpeed, 3.0f);
  EXPECT_EQ(loaded->GetAlarm(11), 4);
  EXPECT_EQ(loaded->object, objects_[kParentObject]);
  EXPECT_EQ(loaded->instanceFlags & INSTANCE_PERSISTENT, INSTANCE_PERSISTENT);
  ASSERT_NE(loaded->pathState, nullptr);
  EXPECT_EQ(loaded->pathState->pathSpeed, 2.5f);
  EXPECT_EQ(loaded->pathState->pathOriginY, 9.0f);
  EXPECT_EQ(loaded->layerId, 6);
  EXPECT_EQ(loaded->bbox.right, saved->bbox.right);
  EXPECT_STREQ(GetValueString(*loaded->FindSlot(0)), "name");
  EXPECT_EQ(loaded->FindSlot(1), nullptr);
  EXPECT_EQ(loaded->FindSlot(2)->real, 8.0);
}

TEST_F(InstanceTest, SaveRecordWithAnotherVariableCountWarnsOnceAndLoads) {
  InitVariableNameTables(0, 2, 0);
  CInstance* saved = Spawn(kPlainObject);
  *saved->GetSlot(1) = MakeRealValue(5.0);
  ByteBuffer buffer;
  saved->WriteState(buffer);
  buffer.Seek(eBuffer_SeekStart, 0);

  InitVariableNameTables(0, 3, 0);
  CInstance* loaded = Loose(kPlainObject);
  RecordingConsole& debug = CaptureDebug();
  ASSERT_TRUE(loaded->ReadState(buffer, false));
  EXPECT_EQ(debug.Count(kVariableMismatchWarning), 1);
  EXPECT_EQ(loaded->FindSlot(1)->real, 5.0);
}

// A record cut anywhere, or claiming more variables than the bytes left
// could hold, is refused whole: the instance keeps its own state.
TEST_F(InstanceTest, BadSaveRecordIsRefusedAndChangesNothing) {
  InitVariableNameTables(0, 2, 0);
  CInstance* saved = Spawn(kParentObject, 1.0f, 2.0f);
  saved->SetPathSpeed(1.0f);
  AssignValueString(*saved->GetSlot(0), "text");
  ByteBuffer whole;
  saved->WriteState(whole);

  std::vector<std::vector<uint8_t>> records;
  for (size_t cut : {size_t(0), size_t(3), size_t(40), size_t(200), whole.data.size() - 1}) {
    records.emplace_back(whole.data.begin(), whole.data.begin() + std::min(cut, whole.data.size()));
  }
  // The variable count sits before the two saved values (a kind and "text"
  // with its zero, then the kind of an unset value); make it huge.
  std::vector<uint8_t> huge = whole.data;
  const size_t countAt = huge.size() - (4 + 4 + 5 + 4);
  for (int i = 0; i < 4; ++i) huge[countAt + i] = i < 3 ? 0xFF : 0x7F;
  records.push_back(huge);
  std::vector<uint8_t> negative = whole.data;
  for (int i = 0; i < 4; ++i) negative[countAt + i] = 0xFF;
  records.push_back(negative);

  for (size_t i = 0; i < records.size(); ++i) {
    CInstance* target = Loose(kPlainObject, 30.0f, 40.0f);
    target->SetAlarm(0, 77);
    const int32_t id = target->id;
    ByteBuffer buffer(records[i]);
    EXPECT_FALSE(target->ReadState(buffer, true)) << "record " << i;
    EXPECT_EQ(target->id, id) << i;
    EXPECT_EQ(target->x, 30.0f) << i;
    EXPECT_EQ(target->GetAlarm(0), 77) << i;
    EXPECT_EQ(target->object, objects_[kPlainObject]) << i;
    EXPECT_EQ(target->pathState, nullptr) << i;
    EXPECT_EQ(target->FindSlot(0), nullptr) << i;
  }
}

// ---------------------------------------------------------------------------
// Id table

TEST_F(InstanceTest, IdTableFindsInstancesUntilTheyAreDestroyed) {
  EXPECT_EQ(FindInstanceById(-1), nullptr);
  CInstance* a = Spawn(kPlainObject);
  CInstance* b = Spawn(kPlainObject);
  EXPECT_EQ(FindInstanceById(a->id), a);
  EXPECT_EQ(FindInstanceById(b->id), b);
  const int32_t bId = b->id;
  DestroyInstance(b, &room_.activeInstances);
  EXPECT_EQ(FindInstanceById(bId), nullptr);
  EXPECT_EQ(room_.activeInstances.count, 1);

  // A copy that shares an id: removing one keeps the other findable.
  CInstance* twin = new CInstance(0.0f, 0.0f, a->id, kPlainObject, false);
  InstanceIdTable_Insert(twin);
  const uint32_t before = InstanceIdTable_Count();
  delete twin;
  EXPECT_EQ(InstanceIdTable_Count(), before - 1);
  EXPECT_EQ(FindInstanceById(a->id), a);
}

// ---------------------------------------------------------------------------
// Collector

class InstanceCollectorTest : public ScriptObjectFixture {};

// What an instance of the room holds stays alive; instances themselves are
// only ever freed by the room.
TEST_F(InstanceCollectorTest, RoomInstancesAreRootsOfEveryCollection) {
  CRoom room;
  SetCurrentRoom(&room);
  CInstance* active = CreateInstance(0.0f, 0.0f, FIRST_ROOM_INSTANCE_ID, 0);
  CInstance* asleep = CreateInstance(0.0f, 0.0f, FIRST_ROOM_INSTANCE_ID + 1, 0);
  room.activeInstances.InsertByDepth(active);
  room.deactivatedInstances.InsertByDepth(asleep);
  asleep->SetDeactivated(true);
  KVObjectBase* heldByActive = NewStruct();
  KVObjectBase* heldByAsleep = NewStruct();
  KVObjectBase* heldByNone = NewStruct();
  SetMember(active, "held", heldByActive);
  SetMember(asleep, "held", heldByAsleep);
  for (int i = 0; i < 4; ++i) GC_Collect(3, GCFrame++, true);
  GC_WaitForBatch();
  for (CInstance* instance : {active, asleep}) {
    ASSERT_GE(instance->tableIndex, 0);
    EXPECT_EQ(ObjectTable::At(instance->tableIndex), instance);
  }
  EXPECT_GE(heldByActive->tableIndex, 0);
  EXPECT_GE(heldByAsleep->tableIndex, 0);
  EXPECT_LT(heldByNone->tableIndex, 0);
  DestroyInstance(active, &room.activeInstances);
  DestroyInstance(asleep, &room.deactivatedInstances);
  SetCurrentRoom(nullptr);
}

// ---------------------------------------------------------------------------
// Bounding box and collision tests

TEST_F(InstanceTest, InstanceWithoutSpriteHasAOnePixelBoxAndCollidesWithNothing) {
  CInstance* instance = Loose(kPlainObject, 4.7f, -2.7f);
  const InstanceBBox& box = instance->BoundingBox();
  EXPECT_EQ(box.left, 4);
  EXPECT_EQ(box.right, 4);
  EXPECT_EQ(box.top, -2);
  EXPECT_EQ(box.bottom, -2);
  EXPECT_FALSE(instance->CollidePoint(4.8f, -2.0f, false));
  EXPECT_FALSE(instance->CollideRectangle(-100, -100, 100, 100, false));
}

TEST_F(InstanceTest, BoxTestsTreatTheBoxAsHalfOpen) {
  CInstance* instance = Loose(kParentObject);
  const InstanceBBox& box = instance->BoundingBox();
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.right, 9);
  const struct {
    float x, y;
    bool inside;
  } points[] = {{9.99f, 5.0f, true}, {10.0f, 5.0f, false}, {0.0f, 0.0f, true}, {-0.01f, 0.0f, false},
                {5.0f, 9.99f, true}, {5.0f, 10.0f, false}};
  for (const auto& p : points) EXPECT_EQ(instance->CollidePoint(p.x, p.y, false), p.inside) << p.x << "," << p.y;
  EXPECT_TRUE(instance->CollideRectangle(9.5f, 9.5f, 20.0f, 20.0f, false));
  EXPECT_FALSE(instance->CollideRectangle(10.0f, 0.0f, 20.0f, 5.0f, false));

  instance->instanceFlags |= INSTANCE_DESTROYED;
  EXPECT_FALSE(instance->CollidePoint(5.0f, 5.0f, false));
}

TEST_F(InstanceTest, BoxFollowsScaleAngleAndTheRoundingRule) {
  const struct {
    float x, xScale, angle;
    bool truncate;
    InstanceBBox expected;
  } cases[] = {
      {0.5f, 1.0f, 0.0f, false, {0, 0, 9, 9}},      // 0.5 rounds to even 0
      {1.5f, 1.0f, 0.0f, false, {2, 0, 11, 9}},     // 1.5 rounds to 2
      {1.5f, 1.0f, 0.0f, true, {1, 0, 10, 9}},      // truncation with the tree on
      {0.0f, -1.0f, 0.0f, false, {-10, 0, -1, 9}},  // mirrored: edges swapped
      {0.0f, 2.0f, 0.0f, false, {0, 0, 19, 9}},
      {0.0f, 1.0f, 90.0f, false, {0, -10, 9, -1}},
  };
  for (const auto& c : cases) {
    CollisionOptions.treeInUse = c.truncate;
    CInstance* instance = Loose(kParentObject, c.x, 0.0f);
    instance->SetImageXScale(c.xScale);
    instance->SetImageAngle(c.angle);
    const InstanceBBox& box = instance->BoundingBox();
    EXPECT_EQ(box.left, c.expected.left) << c.x << " " << c.xScale << " " << c.angle;
    EXPECT_EQ(box.top, c.expected.top) << c.x << " " << c.xScale << " " << c.angle;
    EXPECT_EQ(box.right, c.expected.right) << c.x << " " << c.xScale << " " << c.angle;
    EXPECT_EQ(box.bottom, c.expected.bottom) << c.x << " " << c.xScale << " " << c.angle;
  }
}

TEST_F(InstanceTest, SeparatingAxesCountTouchingProjectionsAsApart) {
  // A diamond and its copy moved along the diagonal: at (1, 1) the facing
  // edges lie on one line, closer they overlap.
  const RotatedBox diamond = {{0, 1, 1, 0, 2, 1, 1, 2}};
  const struct {
    double shift;
    bool overlap;
  } cases[] = {{1.0, false}, {0.9, true}, {1.5, false}, {0.0, true}};
  for (const auto& c : cases) {
    RotatedBox moved = diamond;
    for (int i = 0; i < 8; ++i) moved.corners[i] += c.shift;
    EXPECT_EQ(SeparatingAxisTest(diamond, moved), c.overlap) << c.shift;
  }
}

TEST_F(InstanceTest, RotatedRectangleSpritesTestTheTurnedBox) {
  // Two 10x10 boxes turned by 45 degrees whose axis-aligned boxes overlap at
  // a corner while the turned boxes stay apart.
  CInstance* a = Loose(kPlainObject, 0.0f, 0.0f);
  CInstance* b = Loose(kPlainObject, 12.0f, 12.0f);
  for (CInstance* instance : {a, b}) {
    instance->SetSpriteIndex(kRotatedSprite);
    instance->SetImageAngle(45.0f);
  }
  ASSERT_GE(a->BoundingBox().right + 1, b->BoundingBox().left);
  ASSERT_GE(a->BoundingBox().bottom + 1, b->BoundingBox().top);
  EXPECT_FALSE(a->CollideInstance(b, false));
  b->SetPosition(4.0f, 4.0f);
  EXPECT_TRUE(a->CollideInstance(b, false));
  // The same boxes without the turned shape collide by their boxes alone.
  b->SetPosition(12.0f, 12.0f);
  a->SetSpriteIndex(kBoxSprite);
  b->SetSpriteIndex(kBoxSprite);
  EXPECT_TRUE(a->CollideInstance(b, false));
  EXPECT_FALSE(a->CollideInstance(a, false));
}

TEST_F(InstanceTest, PreciseTestsReachTheMaskOnlyWhenAsked) {
  CInstance* instance = Loose(kPlainObject, 10.0f, 10.0f);
  instance->SetSpriteIndex(kPreciseSprite);
  precise_.maskAnswer = false;
  EXPECT_TRUE(instance->CollidePoint(12.4f, 13.6f, false));
  EXPECT_EQ(precise_.maskTests, 0);
  EXPECT_FALSE(instance->CollidePoint(12.4f, 13.6f, true));
  EXPECT_EQ(precise_.maskTests, 1);
  EXPECT_EQ(precise_.lastX, 12);
  EXPECT_EQ(precise_.lastY, 14);
  // Outside the box the mask is never asked.
  EXPECT_FALSE(instance->CollidePoint(50.0f, 50.0f, true));
  EXPECT_EQ(precise_.maskTests, 1);

  CInstance* other = Loose(kParentObject, 15.0f, 15.0f);
  EXPECT_TRUE(instance->CollideInstance(other, false));
  EXPECT_FALSE(instance->CollideInstance(other, true));
  EXPECT_EQ(precise_.maskTests, 2);
}

TEST_F(InstanceTest, EllipseAndLineTests) {
  CInstance* instance = Loose(kParentObject);  // box 0..9
  // x1 = x2: the degenerate ellipse is a rectangle test.
  EXPECT_TRUE(instance->CollideEllipse(5.0f, -10.0f, 5.0f, 20.0f, false));
  // The ellipse's rectangle meets the box only at the corner region; the
  // ellipse itself stays away from corner (9, 9).
  EXPECT_FALSE(instance->CollideEllipse(9.0f, 9.0f, 30.0f, 30.0f, false));
  EXPECT_TRUE(instance->CollideEllipse(-5.0f, -5.0f, 5.0f, 5.0f, false));

  EXPECT_TRUE(instance->CollideLine(-10.0f, 5.0f, 20.0f, 5.0f, false));
  EXPECT_FALSE(instance->CollideLine(-10.0f, 20.0f, 20.0f, 25.0f, false));
  // Its bounding rectangle meets the box, but clipped to the box's columns
  // the segment passes above it.
  EXPECT_FALSE(instance->CollideLine(-20.0f, -20.0f, 30.0f, 5.0f, false));
  EXPECT_TRUE(instance->CollideLine(-20.0f, -10.0f, 30.0f, 12.0f, false));

  const int32_t rectangle[4] = {0, 0, 10, 10};
  EXPECT_TRUE(PointInEllipse(rectangle, 5, 0));
  EXPECT_FALSE(PointInEllipse(rectangle, 0, 0));
  const int32_t flat[4] = {0, 0, 1, 10};  // radius 0 across: no division by zero
  EXPECT_TRUE(PointInEllipse(flat, 0, 5));
  EXPECT_FALSE(PointInEllipse(flat, 1, 5));
}

// ---------------------------------------------------------------------------
// Physics body

class PhysicsBodyTest : public InstanceTest {
 protected:
  void SetUp() override {
    InstanceTest::SetUp();
    room_.physicsWorld = &world_;
    ObjectPhysicsProperties& physics = objects_[kParentObject]->physics;
    physics.usesPhysics = true;
    objects_[kParentObject]->SetPhysicsPoints(points_, 3);
    physics.friction = -1.0f;
    physics.density = 0.0f;  // with the kinematic flag: a kinematic body
    physics.kinematic = true;
  }
  void TearDown() override {
    room_.physicsWorld = nullptr;
    InstanceTest::TearDown();
  }
  CPhysicsWorld world_{0.1f, 30};
  PhysicsShapePoint points_[3] = {{5.0f, 5.0f}, {5.0f, 0.0f}, {10.0f, 10.0f}};
};

// The first fixture's shape of an instance's body.
const b2Shape& BodyShape(const CInstance* instance) {
  return *instance->physicsBody->body->GetFixtureList()->GetShape();
}

TEST_F(PhysicsBodyTest, CircleWithUnequalScalesReportsOnceAndUsesScaleOne) {
  objects_[kParentObject]->physics.shape = PHYSICS_SHAPE_CIRCLE;
  RecordingConsole& output = CaptureOutput();
  CInstance* instance = Loose(kParentObject);
  instance->SetImageXScale(2.0f);
  ASSERT_TRUE(instance->CreatePhysicsBody(&room_));
  EXPECT_EQ(output.Count("should not vary across axes: obj_parent"), 1);
  EXPECT_EQ(BodyShape(instance).GetType(), b2Shape::e_circle);
  EXPECT_FLOAT_EQ(BodyShape(instance).m_radius, 0.5f);
  EXPECT_FLOAT_EQ(instance->physicsBody->offsetX, -5.0f);
  EXPECT_EQ(instance->physicsBody->body->GetType(), b2_kinematicBody);
  EXPECT_EQ(PhysicsFixtureCount(), 0);  // the definition is deleted

  instance->SetImageYScale(2.0f);
  instance->ResetPhysicsBody(&room_);
  EXPECT_EQ(output.Count("should not vary"), 1);
  EXPECT_FLOAT_EQ(BodyShape(instance).m_radius, 1.0f);
}

TEST_F(PhysicsBodyTest, CircleWithMissingPointsReportsAndReadsNothingBeyond) {
  ObjectPhysicsProperties& physics = objects_[kParentObject]->physics;
  physics.shape = PHYSICS_SHAPE_CIRCLE;
  physics.pointCount = 1;
  RecordingConsole& output = CaptureOutput();
  CInstance* instance = Loose(kParentObject);
  EXPECT_TRUE(instance->CreatePhysicsBody(&room_));
  EXPECT_EQ(output.Count("Corrupt shape data for obj_parent"), 1);
  EXPECT_EQ(BodyShape(instance).m_radius, 0.0f);
}

TEST_F(PhysicsBodyTest, MirroredPolygonPassesItsPointsInReverse) {
  objects_[kParentObject]->physics.shape = PHYSICS_SHAPE_POLYGON;
  CInstance* instance = Loose(kParentObject);
  instance->SetImageXScale(-1.0f);
  ASSERT_TRUE(instance->CreatePhysicsBody(&room_));
  const auto& polygon = static_cast<const b2PolygonShape&>(BodyShape(instance));
  ASSERT_EQ(polygon.m_count, 3);
  // The library keeps the hull in its own order: look the corners up.
  auto hasCorner = [&](float x, float y) {
    for (int i = 0; i < polygon.m_count; ++i) {
      if (std::fabs(polygon.m_vertices[i].x - x) < 1e-5f && std::fabs(polygon.m_vertices[i].y - y) < 1e-5f) return true;
    }
    return false;
  };
  EXPECT_TRUE(hasCorner(-1.0f, 1.0f));
  EXPECT_TRUE(hasCorner(-0.5f, 0.0f));
  EXPECT_TRUE(hasCorner(-0.5f, 0.5f));

  // No world, or no physics for the object: no body.
  CInstance* plain = Loose(kPlainObject);
  EXPECT_FALSE(plain->CreatePhysicsBody(&room_));
  room_.physicsWorld = nullptr;
  CInstance* noWorld = Loose(kParentObject);
  EXPECT_FALSE(noWorld->CreatePhysicsBody(&room_));
}

// ---------------------------------------------------------------------------
// Path following

class PathTest : public InstanceTest {
 protected:
  void SetUp() override {
    InstanceTest::SetUp();
    AddStraightPath(100.0f, 0.0f);  // path 0: to the right
    AddStraightPath(0.0f, 100.0f);  // path 1: down
  }
  // An open straight path from (0, 0), both points at 100 % speed.
  static void AddStraightPath(float toX, float toY) {
    CPath* path = GetPath(Path_Add());
    path->SetClosed(false);
    path->AddPoint(0.0f, 0.0f, 100.0f);
    path->AddPoint(toX, toY, 100.0f);
  }
};

TEST_F(PathTest, StartPathPlacesAbsolutePathsAndRefusesNegativeScales) {
  CInstance* instance = Loose(kPlainObject, 7.0f, 7.0f);
  instance->StartPath(0, -2.0f, 1.0f, 0.0f, false, 0);
  EXPECT_EQ(instance->pathState->pathPosition, 1.0f);
  EXPECT_EQ(instance->x, 100.0f);
  EXPECT_EQ(instance->y, 0.0f);

  instance->StartPath(0, 2.0f, -1.0f, 0.0f, true, 0);
  EXPECT_EQ(instance->pathState->pathIndex, -1);
  instance->StartPath(5, 2.0f, 1.0f, 0.0f, true, 0);  // no such path
  EXPECT_EQ(instance->pathState->pathIndex, -1);
  EXPECT_FALSE(instance->AdvancePath());
}

TEST_F(PathTest, EndActionsAtTheEndOfThePath) {
  const struct {
    int32_t action;
    float startPosition, pathSpeed;
    float position, x, originX, speedAfter;
    int32_t index;
  } cases[] = {
      {0, 0.5f, 50.0f, 1.0f, 100.0f, 0.0f, 50.0f, -1},    // stop at the last point
      {1, 0.98f, 4.0f, 0.0f, 0.0f, 0.0f, 4.0f, 0},        // 1.02 clamps to 1, restarts at 0
      {2, 0.5f, 50.0f, 0.0f, 100.0f, 100.0f, 50.0f, 0},   // continue: origin moves on
      {3, 0.5f, 50.0f, 1.0f, 100.0f, 0.0f, -50.0f, 0},    // reverse
      {9, 0.5f, 50.0f, 1.0f, 100.0f, 0.0f, 50.0f, -1},    // unknown action: stop at the end
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    CInstance* instance = Loose(kPlainObject);
    instance->StartPath(0, c.pathSpeed, 1.0f, 0.0f, true, c.action);
    instance->SetPathPosition(c.startPosition);
    EXPECT_TRUE(instance->AdvancePath());
    const InstancePathState& state = *instance->pathState;
    EXPECT_FLOAT_EQ(state.pathPosition, c.position);
    EXPECT_FLOAT_EQ(instance->x, c.x);
    EXPECT_FLOAT_EQ(state.pathOriginX, c.originX);
    EXPECT_EQ(state.pathSpeed, c.speedAfter);
    EXPECT_EQ(state.pathIndex, c.index);
    // A stopped path answers true only once.
    if (c.index < 0) {
      EXPECT_FALSE(instance->AdvancePath());
    }
  }
}

TEST_F(PathTest, StepsLeaveZeroSpeedPointingAlongThePath) {
  CInstance* instance = Loose(kPlainObject, 20.0f, 30.0f);
  instance->StartPath(1, 10.0f, 1.0f, 0.0f, true, 0);
  EXPECT_FALSE(instance->AdvancePath());
  EXPECT_FLOAT_EQ(instance->x, 20.0f);
  EXPECT_FLOAT_EQ(instance->y, 40.0f);
  EXPECT_EQ(instance->speed, 0.0f);
  EXPECT_EQ(instance->hSpeed, 0.0f);
  EXPECT_EQ(instance->vSpeed, 0.0f);
  EXPECT_EQ(instance->direction, 270.0f);

  // Turned by 90 degrees the path runs up instead; a scale of 0 does not move.
  CInstance* turned = Loose(kPlainObject);
  turned->StartPath(0, 10.0f, 2.0f, 90.0f, true, 0);
  turned->AdvancePath();
  EXPECT_NEAR(turned->x, 0.0f, 1e-4);
  EXPECT_FLOAT_EQ(turned->y, -10.0f);
  turned->SetPathScale(0.0f);
  const float position = turned->pathState->pathPosition;
  turned->AdvancePath();
  EXPECT_EQ(turned->pathState->pathPosition, position);
}

}  // namespace
