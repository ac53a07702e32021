// Event dispatch on objects loaded from a data file the writer made, with
// compiled test events that log: inherited handlers and the event values
// they see, event_inherited, collision events through the other object's
// parents, the nesting limit, the room-change gate and the all-instances
// pass.
#include "runtime/Object/EventDispatch.h"

#include <gtest/gtest.h>

#include "runtime/Object/Instance.h"
#include "runtime/Room/Room.h"
#include "runtime/Support/Error.h"
#include "tests/unit/EventTestSupport.h"
#include "tests/unit/ValueTestSupport.h"

namespace {

using datawriter::ObjectDescription;
using eventtest::HandlerCall;
using eventtest::Log;
using eventtest::LoggedHandlers;

// Objects of the test game (index: name, parent, events -> handler):
//   0 obj_base:  Step -> 0, Draw -> 1, Collision with obj_wall -> 2, Other 10 (user 0) -> 3
//   1 obj_enemy: parent obj_base; Step -> 4 (calls the inherited Step)
//   2 obj_boss:  parent obj_enemy; no events
//   3 obj_wall:  Alarm 0 -> 5
//   4 obj_brick: parent obj_wall; no events
//   5 obj_deep:  Other 11 (user 1) -> 6, performs itself again
enum : int32_t { kBase, kEnemy, kBoss, kWall, kBrick, kDeep };

ObjectDescription DescribeObject(const char* name, int32_t parent, std::vector<datawriter::EventDescription> events) {
  ObjectDescription object;
  object.name = name;
  object.parentIndex = parent;
  object.events = std::move(events);
  return object;
}

// What event_inherited does: the running event as the parent of the running
// event's object defines it, on self and other.
void PerformInherited(CInstance* self, CInstance* other) {
  const CGameObject* owner = FindObjectByIndex(CurrentEvent.objectIndex);
  if (owner == nullptr || owner->parent == nullptr) return;
  PerformEventChecked(self, other, owner->parent->index, CurrentEvent.type, CurrentEvent.number);
}

class EventDispatchTest : public eventtest::ObjectFixture {
 protected:
  void SetUp() override {
    ObjectFixture::SetUp();
    ASSERT_TRUE(LoadObjects({
        DescribeObject("obj_base", -1, {{ev_step, 0, 0}, {ev_draw, 0, 1}, {ev_collision, kWall, 2}, {ev_other, 10, 3}}),
        DescribeObject("obj_enemy", kBase, {{ev_step, 0, 4}}),
        DescribeObject("obj_boss", kEnemy, {}),
        DescribeObject("obj_wall", -1, {{ev_alarm, 0, 5}}),
        DescribeObject("obj_brick", kWall, {}),
        DescribeObject("obj_deep", -1, {{ev_other, 11, 6}}),
    }));
    SetCurrentRoom(&room_);
    CurrentEvent = EventRecord{-7, -8, -9, 0};
  }
  void TearDown() override {
    SetCurrentRoom(nullptr);
    room_.Clear();
    EventNestingDepth = 0;
    CleanupEventsSuppressed = false;
    ClearQuitRequest();
    ResetErrorState();
    ObjectFixture::TearDown();
  }

  CInstance* Spawn(int32_t objectIndex) {
    CInstance* instance = CreateInstance(0.0f, 0.0f, nextId_++, objectIndex);
    room_.activeInstances.InsertByDepth(instance);
    return instance;
  }

  CRoom room_;
  int32_t nextId_ = FIRST_ROOM_INSTANCE_ID;
};

TEST_F(EventDispatchTest, AnObjectWithoutAHandlerRunsItsAncestorsWithTheAncestorAsEventObject) {
  CInstance* boss = Spawn(kBoss);
  CInstance* other = Spawn(kWall);
  struct Case {
    int32_t type, subtype;
    int handler;  // -1: nothing runs
    int32_t owner;
  };
  const Case cases[] = {
      {ev_step, 0, 4, kEnemy},  // the parent's own Step
      {ev_draw, 0, 1, kBase},   // the grandparent's Draw
      {ev_other, 10, 3, kBase},
      {ev_alarm, 0, -1, 0},     // only obj_wall has it
      {ev_step, 1, -1, 0},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(testing::Message() << test.type << "," << test.subtype);
    Log().clear();
    const bool ran = PerformInstanceEvent(boss, other, test.type, test.subtype);
    EXPECT_EQ(ran, test.handler >= 0);
    if (test.handler < 0) {
      EXPECT_TRUE(Log().empty());
      continue;
    }
    ASSERT_EQ(Log().size(), 1u);
    EXPECT_EQ(Log()[0], (HandlerCall{test.handler, test.type, test.subtype, test.owner, boss, other}));
    // The running event is restored afterwards.
    EXPECT_EQ(CurrentEvent.type, -7);
    EXPECT_EQ(CurrentEvent.number, -8);
    EXPECT_EQ(CurrentEvent.objectIndex, -9);
  }
  EXPECT_FALSE(PerformEvent(boss, other, 999, ev_step, 0));  // no such object
  EXPECT_FALSE(PerformInstanceEvent(nullptr, other, ev_step, 0));
}

TEST_F(EventDispatchTest, EventInheritedRunsTheParentsHandlerInsideTheChilds) {
  eventtest::Actions()[4] = PerformInherited;  // obj_enemy's Step
  eventtest::Actions()[0] = PerformInherited;  // obj_base has no parent: nothing
  CInstance* enemy = Spawn(kEnemy);
  PerformInstanceEvent(enemy, enemy, ev_step, 0);
  ASSERT_EQ(Log().size(), 2u);
  EXPECT_EQ(Log()[0], (HandlerCall{4, ev_step, 0, kEnemy, enemy, enemy}));
  EXPECT_EQ(Log()[1], (HandlerCall{0, ev_step, 0, kBase, enemy, enemy}));
  EXPECT_EQ(EventNestingDepth, 0);
}

TEST_F(EventDispatchTest, CollisionEventsAreInheritedThroughTheOtherObjectsParents) {
  CInstance* boss = Spawn(kBoss);
  CInstance* brick = Spawn(kBrick);
  // obj_boss inherits obj_base's event with obj_wall, which also answers
  // obj_wall's child obj_brick.
  EXPECT_TRUE(PerformInstanceEvent(boss, brick, ev_collision, kBrick));
  EXPECT_TRUE(PerformInstanceEvent(boss, brick, ev_collision, kWall));
  EXPECT_FALSE(PerformInstanceEvent(boss, brick, ev_collision, kDeep));
  EXPECT_EQ(LoggedHandlers(), (std::vector<int>{2, 2}));
  EXPECT_EQ(Log()[0].number, kBrick);
  EXPECT_EQ(Log()[0].objectIndex, kBase);
}

TEST_F(EventDispatchTest, NestingStopsAtTheLimitWithTheRecursionReport) {
  ScriptErrorCapture errors;
  int levels = 0;
  eventtest::Actions()[6] = [&](CInstance* self, CInstance* other) {
    ++levels;
    EXPECT_EQ(EventNestingDepth, levels);
    PerformEvent(self, other, kDeep, ev_other, 11);
  };
  CInstance* deep = Spawn(kDeep);
  PerformEvent(deep, deep, kDeep, ev_other, 11);
  EXPECT_EQ(levels, EVENT_NESTING_LIMIT);
  EXPECT_EQ(EventNestingDepth, 0);
  EXPECT_TRUE(errors.Raised());
  EXPECT_NE(std::string(GetLastErrorText())
                .find("PerformEvent recursion depth failure - check for infinite loops, check objects for parenting"),
            std::string::npos);
  EXPECT_EQ(NewRoomCode, ROOM_STOP_RUN);  // the report is fatal
  EXPECT_EQ(CurrentEvent.type, -7);
}

TEST_F(EventDispatchTest, ThePendingRoomChangeGateHoldsBackMostEvents) {
  struct Case {
    bool changePending, persistentInstance, persistentRoom, suppressCleanup;
    int32_t type;
    bool performed;
  };
  const Case cases[] = {
      {false, false, false, false, ev_step, true},
      {true, false, false, false, ev_step, false},
      {true, false, false, false, ev_create, false},
      {true, true, false, false, ev_create, true},
      {true, true, false, false, ev_destroy, true},
      {true, true, false, false, ev_alarm, true},
      {true, true, false, false, ev_other, true},
      {true, true, false, false, ev_pre_create, true},
      {true, true, false, false, ev_step, false},
      {true, true, false, false, ev_draw, false},
      {true, false, true, false, ev_other, true},
      {true, false, true, false, ev_collision, false},
      {true, false, false, false, ev_cleanup, true},
      {false, false, false, true, ev_cleanup, false},
  };
  CInstance* instance = Spawn(kWall);
  for (const Case& test : cases) {
    SCOPED_TRACE(testing::Message() << "pending " << test.changePending << " persistent " << test.persistentInstance
                                    << " room " << test.persistentRoom << " type " << test.type);
    NewRoomCode = test.changePending ? 3 : ROOM_NONE;
    instance->instanceFlags = test.persistentInstance ? instance->instanceFlags | INSTANCE_PERSISTENT
                                                      : instance->instanceFlags & ~INSTANCE_PERSISTENT;
    room_.persistent = test.persistentRoom;
    CleanupEventsSuppressed = test.suppressCleanup;
    EXPECT_EQ(EventGateOpen(instance, test.type), test.performed);
  }
  // Through the gate to a handler: obj_wall's alarm 0.
  NewRoomCode = 3;
  instance->instanceFlags &= ~INSTANCE_PERSISTENT;
  room_.persistent = false;
  EXPECT_FALSE(PerformInstanceEvent(instance, instance, ev_alarm, 0));
  instance->instanceFlags |= INSTANCE_PERSISTENT;
  EXPECT_TRUE(PerformInstanceEvent(instance, instance, ev_alarm, 0));
  EXPECT_EQ(LoggedHandlers(), (std::vector<int>{5}));
}

TEST_F(EventDispatchTest, TheAllInstancesPassSkipsTheDeadAndStopsForARoomChange) {
  CInstance* first = Spawn(kBase);
  CInstance* destroyed = Spawn(kEnemy);
  CInstance* deactivated = Spawn(kBoss);
  CInstance* second = Spawn(kBoss);
  CInstance* third = Spawn(kEnemy);
  destroyed->instanceFlags |= INSTANCE_DESTROYED;
  deactivated->instanceFlags |= INSTANCE_DEACTIVATED;

  PerformEventAll(ev_other, 10);
  ASSERT_EQ(Log().size(), 3u);
  EXPECT_EQ(Log()[0].self, first);
  EXPECT_EQ(Log()[1].self, second);
  EXPECT_EQ(Log()[2].self, third);
  EXPECT_EQ(Log()[2].other, third);

  // The second instance's handler asks for another room: the third waits.
  Log().clear();
  eventtest::Actions()[3] = [&](CInstance* self, CInstance*) {
    if (self == second) NewRoomCode = 2;
  };
  PerformEventAll(ev_other, 10);
  EXPECT_EQ(Log().size(), 2u);
  Log().clear();
  PerformEventAll(ev_other, 10);  // pending from the start: nothing
  EXPECT_TRUE(Log().empty());

  NewRoomCode = ROOM_NONE;
  SetCurrentRoom(nullptr);
  PerformEventAll(ev_other, 10);
  EXPECT_TRUE(Log().empty());
}

}  // namespace
