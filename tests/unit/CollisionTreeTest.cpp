// The R-tree, the room's collision index (lazy filling, upkeep, rebuilds)
// and the collision event pass, with the tree on and off.
#include "runtime/Room/CollisionTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

#include "runtime/Room/CollisionQueries.h"
#include "tests/unit/CollisionTestSupport.h"

namespace {

using collisiontest::CollisionFixture;
using collisiontest::kAnimatedSprite;
using collisiontest::kBoxSprite;

// --- The R-tree alone ------------------------------------------------------------

using IntTree = RTree<intptr_t, int32_t, float, 6, 2>;

bool Collect(intptr_t data, void* user) {
  static_cast<std::set<intptr_t>*>(user)->insert(data);
  return true;
}

std::set<intptr_t> Search(const IntTree& tree, const IntTree::Rect& rect) {
  std::set<intptr_t> found;
  int32_t visits = 0;
  IntTree::SearchNode(tree.Root(), rect, visits, Collect, &found);
  EXPECT_EQ(visits, int32_t(found.size()));
  return found;
}

TEST(RTreeTest, SearchesFindExactlyTheOverlappingEntriesThroughInsertsAndRemovals) {
  IntTree tree(8);  // small blocks: the pool grows and reuses freed nodes
  std::mt19937 random(7);
  std::uniform_int_distribution<int32_t> coordinate(0, 500), size(0, 40);
  std::vector<IntTree::Rect> rects;
  for (intptr_t i = 0; i < 400; ++i) {
    const int32_t x = coordinate(random), y = coordinate(random);
    rects.push_back({x, y, x + size(random), y + size(random)});
    tree.Insert(rects.back(), i);
  }
  EXPECT_GE(tree.Height(), 2);
  const auto brute = [&](const IntTree::Rect& query, const std::set<intptr_t>& removed) {
    std::set<intptr_t> expected;
    for (intptr_t i = 0; i < intptr_t(rects.size()); ++i) {
      if (!removed.count(i) && rects[size_t(i)].Overlaps(query)) expected.insert(i);
    }
    return expected;
  };
  std::set<intptr_t> removed;
  for (int round = 0; round < 2; ++round) {
    for (int q = 0; q < 50; ++q) {
      const int32_t x = coordinate(random), y = coordinate(random);
      const IntTree::Rect query{x, y, x + size(random) * 2, y + size(random) * 2};
      EXPECT_EQ(Search(tree, query), brute(query, removed));
    }
    // Half the entries go, some through a stale rectangle (found through
    // the whole tree's cover, as the collision index retries).
    for (intptr_t i = 0; i < 400; i += 2) {
      if (removed.count(i)) continue;
      const IntTree::Rect& rect = rects[size_t(i)];
      if (tree.Remove(rect, i)) {
        EXPECT_FALSE(tree.Remove(IntTree::NodeCover(tree.Root()), i)) << i;
      }
      removed.insert(i);
      if (i % 4 == 0) ++i;
    }
  }
  EXPECT_TRUE(tree.Remove({0, 0, 1000, 1000}, 100000)) << "an absent entry reports not found";
}

TEST(RTreeTest, MovedEntriesAreFoundAtTheirNewPlaceOnly) {
  IntTree tree(16);
  std::mt19937 random(11);
  std::uniform_int_distribution<int32_t> coordinate(0, 300), step(-3, 3), jump(-200, 200);
  std::vector<IntTree::Rect> rects;
  // Even entries carry a leaf hint from move to move, odd ones do not.
  std::vector<void*> hints(200, nullptr);
  for (intptr_t i = 0; i < 200; ++i) {
    const int32_t x = coordinate(random), y = coordinate(random);
    rects.push_back({x, y, x + 15, y + 15});
    tree.Insert(rects.back(), i);
  }
  for (int round = 0; round < 30; ++round) {
    for (intptr_t i = 0; i < 200; ++i) {
      // Mostly small steps (changed in place), now and then a long jump.
      const int32_t dx = round % 10 == 9 ? jump(random) : step(random), dy = step(random);
      const IntTree::Rect moved{rects[size_t(i)].minX + dx, rects[size_t(i)].minY + dy, rects[size_t(i)].maxX + dx,
                                rects[size_t(i)].maxY + dy};
      const bool lost = i % 2 == 0 ? tree.Move(rects[size_t(i)], moved, i, hints[size_t(i)])
                                   : tree.Move(rects[size_t(i)], moved, i);
      ASSERT_FALSE(lost) << "round " << round << " entry " << i;
      rects[size_t(i)] = moved;
    }
    // Some entries leave and come back: nodes are freed and reused while
    // other entries' hints still point at them.
    if (round % 5 == 4) {
      for (intptr_t i = 1; i < 200; i += 3) ASSERT_FALSE(tree.Remove(rects[size_t(i)], i));
      for (intptr_t i = 1; i < 200; i += 3) tree.Insert(rects[size_t(i)], i);
    }
    for (intptr_t i = 0; i < 200; i += 7) {
      const std::set<intptr_t> found = Search(tree, rects[size_t(i)]);
      EXPECT_TRUE(found.count(i)) << "round " << round << " entry " << i;
      for (intptr_t other : found) EXPECT_TRUE(rects[size_t(other)].Overlaps(rects[size_t(i)]));
    }
  }
  void* none = nullptr;
  EXPECT_TRUE(tree.Move({-900, -900, -899, -899}, {0, 0, 1, 1}, 5000, none)) << "an absent entry";
}

TEST(RTreeTest, TouchingEdgesOverlapAndTheLineSearchIgnoresEndPointOrder) {
  IntTree tree(16);
  tree.Insert({0, 0, 9, 9}, 1);
  tree.Insert({10, 0, 19, 9}, 2);
  tree.Insert({50, 50, 59, 59}, 3);
  EXPECT_EQ(Search(tree, {9, 9, 9, 9}), (std::set<intptr_t>{1}));
  EXPECT_EQ(Search(tree, {9, 0, 10, 0}), (std::set<intptr_t>{1, 2}));
  for (const bool swapped : {false, true}) {
    std::set<intptr_t> found;
    if (swapped) tree.SearchLine(70.0f, 70.0f, -5.0f, -5.0f, Collect, &found);
    else tree.SearchLine(-5.0f, -5.0f, 70.0f, 70.0f, Collect, &found);
    EXPECT_EQ(found, (std::set<intptr_t>{1, 3})) << swapped;
  }
}

// --- Collision events --------------------------------------------------------------

constexpr int32_t kShip = 0;
constexpr int32_t kRock = 1;
constexpr int kShipHitsRock = 1;
constexpr int kRockHitsShip = 2;

class CollisionEventTest : public CollisionFixture, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    CollisionFixture::SetUp();
    CollisionOptions.treeInUse = GetParam();
    eventtest::AddHandler(BoxObject(kShip, "obj_ship"), ev_collision, kRock, kShipHitsRock);
    eventtest::AddHandler(BoxObject(kRock, "obj_rock"), ev_collision, kShip, kRockHitsShip);
    Prepare();
  }

  std::vector<eventtest::HandlerCall> Pass() {
    eventtest::Log().clear();
    ProcessCollisionEvents();
    return eventtest::Log();
  }
};

TEST_P(CollisionEventTest, TwoMovingInstancesGiveOnePairOfEventsPerStep) {
  CInstance* ship = Place(kShip, 0, 0);
  CInstance* rock = Place(kRock, 8, 8);
  for (int step = 0; step < 3; ++step) {
    BeginStep();
    ship->SetPosition(ship->x + 1, ship->y);
    rock->SetPosition(rock->x - 1, rock->y);
    const std::vector<eventtest::HandlerCall> calls = Pass();
    ASSERT_EQ(calls.size(), 2u) << "step " << step;
    EXPECT_EQ(calls[0].self == ship ? calls[0].other : calls[0].self, rock);
    EXPECT_NE(calls[0].handler, calls[1].handler);
  }
  // Apart, nothing.
  BeginStep();
  rock->SetPosition(200, 200);
  EXPECT_TRUE(Pass().empty());
}

TEST_P(CollisionEventTest, SolidInstancesStandAtTheirPreviousPositionsWhileTheirEventsRun) {
  CInstance* ship = Place(kShip, 0, 0);
  CInstance* rock = Place(kRock, 40, 0);
  rock->SetSolid(true);
  float seenX = -1;
  eventtest::Actions()[kShipHitsRock] = [&](CInstance* self, CInstance*) { seenX = self->x; };
  BeginStep();
  ship->SetHSpeed(30);
  ship->SetPosition(30, 0);
  ASSERT_EQ(Pass().size(), 2u);
  EXPECT_EQ(seenX, 0.0f);
  // Moving on by its speed would collide again: it ends the step back.
  EXPECT_EQ(ship->x, 0.0f);
}

TEST_P(CollisionEventTest, AnInstanceDestroyedInItsCollisionEventGetsNoFurtherPair) {
  CInstance* ship = Place(kShip, 0, 0);
  Place(kRock, 4, 0);
  Place(kRock, 6, 0);
  eventtest::Actions()[kShipHitsRock] = [](CInstance* self, CInstance*) {
    self->instanceFlags |= INSTANCE_DESTROYED;
    ++DestroyedCount;
  };
  BeginStep();
  ship->SetPosition(1, 0);
  const std::vector<eventtest::HandlerCall> calls = Pass();
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](auto& c) { return c.handler == kShipHitsRock; }), 1);
}

INSTANTIATE_TEST_SUITE_P(TreeOnAndOff, CollisionEventTest, ::testing::Bool());

// --- The index's upkeep -------------------------------------------------------------

TEST_F(CollisionFixture, OverlapsRepeatEveryStepWhileOnlyMovedOrAnimatedInstancesAreSearched) {
  eventtest::AddHandler(BoxObject(kShip, "obj_ship"), ev_collision, kRock, kShipHitsRock);
  BoxObject(kRock, "obj_rock");
  CGameObject& blinker = BoxObject(2, "obj_blinker", kAnimatedSprite);
  eventtest::AddHandler(blinker, ev_collision, kRock, 3);
  Prepare();
  Place(kShip, 0, 0);
  Place(kRock, 4, 4);
  CInstance* lone = Place(kShip, 100, 100);
  CInstance* animated = Place(2, 200, 200);
  for (int step = 0; step < 3; ++step) {
    eventtest::Log().clear();
    ProcessCollisionEvents();
    // The standing pair keeps colliding: each step queues one of them again.
    EXPECT_EQ(eventtest::LoggedHandlers(), std::vector<int>{kShipHitsRock}) << step;
  }
  EXPECT_FALSE(IsQueuedForCollisionCheck(lone)) << "searched once, then left alone";
  EXPECT_TRUE(IsQueuedForCollisionCheck(animated)) << "a changing mask is tested every step";
}

TEST_F(CollisionFixture, MassRemovalsRebuildTheIndexPastTwoHundredAndFifty) {
  BoxObject(kShip, "obj_ship").flags |= OBJECT_SOLID;
  Prepare();
  for (const int count : {250, 251}) {
    std::vector<CInstance*> doomed;
    for (int i = 0; i < count + 5; ++i) doomed.push_back(Place(kShip, float(i), 0));
    ASSERT_TRUE(PlaceMeeting(doomed.back(), float(count + 4), 0, kShip));  // fills the tree
    for (int i = 0; i < count; ++i) {
      doomed[size_t(i)]->instanceFlags |= INSTANCE_DESTROYED;
      ++DestroyedCount;
    }
    const uint32_t rebuilds = CollisionTreeRebuildCount();
    room_.RemoveDestroyedInstances();
    EXPECT_EQ(CollisionTreeRebuildCount() - rebuilds, count > 250 ? 1u : 0u) << count;
    // The survivors are still found after either path.
    EXPECT_TRUE(PlaceMeeting(doomed[size_t(count)], float(count + 1), 0, kShip)) << count;
    EXPECT_FALSE(PlaceMeeting(doomed[size_t(count)], 0, 500, kShip)) << count;
    room_.Clear();
  }
}

TEST_F(CollisionFixture, DeactivatedInstancesKeepTheirEntryButNeverMatch) {
  BoxObject(kShip, "obj_ship");
  BoxObject(kRock, "obj_rock").flags |= OBJECT_SOLID;
  Prepare();
  CInstance* ship = Place(kShip, 0, 0);
  CInstance* rock = Place(kRock, 100, 0);
  EXPECT_FALSE(PlaceFree(ship, 100, 0));
  rock->SetDeactivated(true);
  EXPECT_TRUE(PlaceFree(ship, 100, 0));
  EXPECT_NE(rock->instanceFlags & INSTANCE_IN_COLLISION_TREE, 0u);
  rock->SetDeactivated(false);
  rock->SetPosition(200, 0);
  EXPECT_TRUE(PlaceFree(ship, 100, 0));
  EXPECT_FALSE(PlaceFree(ship, 200, 0));
}

TEST_F(CollisionFixture, QueriesFillTheIndexLazilyAndOnlyWithWhatTheyNeed) {
  BoxObject(kShip, "obj_ship");
  BoxObject(kRock, "obj_rock");
  MakeObject(2, "obj_marker");  // no sprite, no mask
  Prepare();
  CInstance* ship = Place(kShip, 0, 0);
  CInstance* rock = Place(kRock, 4, 0);
  CInstance* marker = Place(2, 4, 0);
  EXPECT_EQ(CollisionTree() != nullptr ? CollisionTree()->Root()->count : 0, 0);
  EXPECT_EQ(SelectCollisionQueryMethod(3, nullptr), QUERY_NOTHING) << "no such object";
  BoxObject(4, "obj_unplaced");
  EXPECT_EQ(SelectCollisionQueryMethod(4, nullptr), QUERY_NOTHING) << "no instances";
  EXPECT_EQ(CollisionTree(), nullptr) << "neither touched the index";
  EXPECT_TRUE(PlaceMeeting(ship, 0, 0, kRock));
  EXPECT_NE(rock->instanceFlags & INSTANCE_IN_COLLISION_TREE, 0u);
  EXPECT_EQ(ship->instanceFlags & INSTANCE_IN_COLLISION_TREE, 0u);
  EXPECT_TRUE(PlaceMeeting(rock, 4, 0, SELECT_ALL));
  EXPECT_TRUE(CollisionOptions.keepEveryInstance);
  EXPECT_NE(ship->instanceFlags & INSTANCE_IN_COLLISION_TREE, 0u);
  EXPECT_EQ(marker->instanceFlags & INSTANCE_IN_COLLISION_TREE, 0u) << "nothing to collide with";
  // A moved instance is found at its new place by the next query.
  rock->SetPosition(300, 300);
  EXPECT_FALSE(PlaceMeeting(ship, 0, 0, kRock));
  EXPECT_TRUE(PlaceMeeting(ship, 295, 295, kRock));
  room_.Clear();
  EXPECT_FALSE(CollisionOptions.keepEveryInstance) << "until the room is cleared";
  EXPECT_EQ(FindObjectByIndex(kRock)->flags & OBJECT_QUERY_MARKED, 0u);
}

}  // namespace
