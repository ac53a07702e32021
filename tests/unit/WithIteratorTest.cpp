// With blocks: which instances a target selects, the order of the visits,
// the switch and restore of self and other, and the snapshot's independence
// from what the body does.
#include "runtime/Code/WithIterator.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "runtime/Variable/VariableAccess.h"
#include "tests/unit/TargetTestSupport.h"

namespace {

struct WithRun {
  int32_t answer = 0;
  std::vector<CInstance*> visited;  // self of each visit
  std::vector<CInstance*> others;   // other of each visit
  CInstance* selfAfter = nullptr;
  CInstance* otherAfter = nullptr;
};

// Runs a with block the way compiled code does; `body` runs on every visit.
WithRun RunWith(int32_t target, CInstance* self, CInstance* other,
                const std::function<void(CInstance*)>& body = nullptr) {
  WithRun run;
  WithIterator iterator;
  run.answer = WithIteratorBegin(&iterator, &self, &other, target);
  if (run.answer > 0) {
    do {
      run.visited.push_back(self);
      run.others.push_back(other);
      if (body) body(self);
    } while (WithIteratorNext(&iterator, &self));
  }
  WithIteratorEnd(&iterator, &self, &other);
  run.selfAfter = self;
  run.otherAfter = other;
  return run;
}

class WithIteratorTest : public ::testing::Test {
 protected:
  TargetWorld world;
};

TEST_F(WithIteratorTest, AllVisitsTheLiveRoomInstancesLastFirst) {
  world.AddObject(0, "obj_a");
  CInstance* a = world.AddInstance(0);
  CInstance* b = world.AddInstance(0);
  CInstance* c = world.AddInstance(0);
  CInstance* sleeping = world.AddInstance(0);
  sleeping->instanceFlags |= INSTANCE_DEACTIVATED;
  CInstance* runner = a;

  const WithRun run = RunWith(TARGET_ALL, runner, nullptr);
  EXPECT_EQ(run.answer, 3);
  EXPECT_EQ(run.visited, (std::vector<CInstance*>{c, b, a}));
  EXPECT_EQ(run.others, (std::vector<CInstance*>{runner, runner, runner}));
  EXPECT_EQ(run.selfAfter, runner);
  EXPECT_EQ(run.otherAfter, nullptr);
}

TEST_F(WithIteratorTest, ObjectTargetGathersDescendantsAndPendingInstancesOnce) {
  CGameObject* parent = world.AddObject(0, "obj_parent");
  world.AddObject(1, "obj_child", parent);
  world.AddObject(2, "obj_other");
  CInstance* p1 = world.AddInstance(0);
  CInstance* c1 = world.AddInstance(1);
  CInstance* p2 = world.AddInstance(0);
  world.AddInstance(2);
  // Changed into obj_parent this step: not on its lists yet.
  CInstance* changed = world.AddInstance(2);
  changed->ChangeObject(0);
  // Re-activated this step and already on the lists: gathered once, at the
  // position of its last append.
  ReactivationList.AppendOnce(p1);

  const WithRun run = RunWith(0, nullptr, nullptr);
  EXPECT_EQ(run.answer, 4);
  EXPECT_EQ(run.visited, (std::vector<CInstance*>{p1, changed, p2, c1}));
}

TEST_F(WithIteratorTest, TheBodyDoesNotChangeTheWalk) {
  world.AddObject(0, "obj_a");
  CInstance* a = world.AddInstance(0);
  CInstance* b = world.AddInstance(0);
  CInstance* c = world.AddInstance(0);

  // The first visit destroys the next one and deactivates the last one.
  const WithRun run = RunWith(0, nullptr, nullptr, [&](CInstance* self) {
    if (self != c) return;
    b->instanceFlags |= INSTANCE_DESTROYED;
    a->SetDeactivated(true);
  });
  EXPECT_EQ(run.visited, (std::vector<CInstance*>{c, b, a}));
}

TEST_F(WithIteratorTest, NestedBlocksKeepTheirOwnSnapshots) {
  world.AddObject(0, "obj_a");
  world.AddObject(1, "obj_b");
  CInstance* a1 = world.AddInstance(0);
  CInstance* a2 = world.AddInstance(0);
  CInstance* b1 = world.AddInstance(1);
  CInstance* b2 = world.AddInstance(1);

  std::vector<CInstance*> pairs;  // outer self, inner self, inner other
  const WithRun outer = RunWith(0, nullptr, nullptr, [&](CInstance* self) {
    const WithRun inner = RunWith(1, self, nullptr);
    for (size_t i = 0; i < inner.visited.size(); ++i) {
      pairs.insert(pairs.end(), {self, inner.visited[i], inner.others[i]});
    }
    EXPECT_EQ(inner.selfAfter, self);
  });
  EXPECT_EQ(outer.visited, (std::vector<CInstance*>{a2, a1}));
  EXPECT_EQ(pairs, (std::vector<CInstance*>{a2, b2, a2, a2, b1, a2, a1, b2, a1, a1, b1, a1}));
}

TEST_F(WithIteratorTest, SpecialAndSingleTargets) {
  world.AddObject(0, "obj_a");
  world.AddObject(1, "obj_sleeping");
  world.AddObject(2, "obj_empty");
  CInstance* self = world.AddInstance(0);
  CInstance* other = world.AddInstance(0);
  CInstance* destroyed = world.AddInstance(0);
  destroyed->instanceFlags |= INSTANCE_DESTROYED;
  CInstance* deactivated = world.AddInstance(1);
  deactivated->SetDeactivated(true);

  struct Case {
    const char* what;
    int32_t target;
    int32_t answer;
    CInstance* visitedSelf;   // when the body runs
    CInstance* visitedOther;
  };
  const Case cases[] = {
      {"self", TARGET_SELF, 1, self, self},
      {"self as -6", TARGET_BUILTIN, 1, self, self},
      {"other", TARGET_OTHER, 1, other, self},
      {"noone", TARGET_NOONE, -1, nullptr, nullptr},
      {"global", TARGET_GLOBAL, -1, nullptr, nullptr},
      {"local", TARGET_LOCAL, -1, nullptr, nullptr},
      {"below -7", -8, 0, nullptr, nullptr},
      {"live instance id", other->id, 1, other, self},
      {"destroyed instance id", destroyed->id, 0, nullptr, nullptr},
      {"deactivated instance id", deactivated->id, 0, nullptr, nullptr},
      {"unknown instance id", 999999, 0, nullptr, nullptr},
      {"object with only deactivated instances", 1, 0, nullptr, nullptr},
      {"object without instances", 2, 0, nullptr, nullptr},
      {"no such object", 50, 0, nullptr, nullptr},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    const WithRun run = RunWith(test.target, self, other);
    EXPECT_EQ(run.answer, test.answer);
    if (test.visitedSelf != nullptr) {
      EXPECT_EQ(run.visited, std::vector<CInstance*>{test.visitedSelf});
      EXPECT_EQ(run.others, std::vector<CInstance*>{test.visitedOther});
    } else {
      EXPECT_TRUE(run.visited.empty());
    }
    EXPECT_EQ(run.selfAfter, self);
    EXPECT_EQ(run.otherAfter, other);
  }
}

TEST_F(WithIteratorTest, AllInAnEmptyRoomOrWithoutARoomSelectsNothing) {
  CInstance* marker = reinterpret_cast<CInstance*>(0x1000);
  EXPECT_EQ(RunWith(TARGET_ALL, marker, nullptr).answer, 0);
  SetCurrentRoom(nullptr);
  const WithRun run = RunWith(TARGET_ALL, marker, nullptr);
  EXPECT_EQ(run.answer, 0);
  EXPECT_EQ(run.selfAfter, marker);
}

TEST_F(WithIteratorTest, GatherListKeepsEachInstanceOnceAtItsLastAppend) {
  world.AddObject(0, "obj_a");
  CInstance* a = world.AddInstance(0);
  CInstance* b = world.AddInstance(0);
  CInstance* c = world.AddInstance(0);

  WithGather_Clear();
  EXPECT_FALSE(WithGather_Append(a));
  EXPECT_FALSE(WithGather_Append(b));
  EXPECT_TRUE(WithGather_Append(a));
  EXPECT_FALSE(WithGather_Append(c));
  ASSERT_EQ(WithGather_Count(), 3);

  CInstance* array[3];
  EXPECT_EQ(WithGather_Drain(array), c);
  EXPECT_EQ(array[0], nullptr);
  EXPECT_EQ(array[1], b);
  EXPECT_EQ(array[2], a);
  EXPECT_EQ(WithGather_Count(), 0);
  // Drained members are off the list: appending again is a first append.
  EXPECT_FALSE(WithGather_Append(b));
  WithGather_Clear();
  EXPECT_EQ(b->gatherLink.list, nullptr);
  EXPECT_EQ(b->gatherLink.next, &b->gatherLink);
}

}  // namespace
