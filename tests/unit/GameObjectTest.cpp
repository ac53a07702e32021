// Game objects: the event map, inheritance of handlers from ancestors and of
// collision events through the other object's descendants, parent loops,
// the instance lists, the per-event object lists and the "OBJT" chunk as
// the data-file writer writes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <set>

#include "game/CodeTable.h"
#include "runtime/Object/Instance.h"
#include "runtime/Room/CollisionTree.h"
#include "runtime/Support/Console.h"
#include "tests/unit/EventTestSupport.h"
#include "tests/unit/FileTestSupport.h"
#include "tests/unit/ValueTestSupport.h"

namespace {

using datawriter::EventDescription;
using datawriter::ObjectDescription;
using eventtest::AddHandler;
using eventtest::ObjectFixture;

// ---------------------------------------------------------------------------
// EventMap

CEvent* Tag(uintptr_t n) { return reinterpret_cast<CEvent*>(n * 16); }

TEST(EventMapTest, EveryTypeAndSubtypePairHasItsOwnKey) {
  // Negative subtypes must not fold different types together.
  const std::pair<int32_t, int32_t> keys[] = {{0, 0}, {0, -1}, {3, -1}, {-1, 0}, {4, 99999},
                                              {7, 75}, {8, 77}, {8, 78}, {2, 12}, {14, 0}};
  EventMap map;
  for (size_t i = 0; i < std::size(keys); ++i) map.Insert(keys[i].first, keys[i].second, Tag(i + 1));
  ASSERT_EQ(map.Count(), std::size(keys));
  for (size_t i = 0; i < std::size(keys); ++i) {
    EXPECT_EQ(map.Find(keys[i].first, keys[i].second), Tag(i + 1)) << keys[i].first << "," << keys[i].second;
  }
  EXPECT_EQ(map.Find(1, -1), nullptr);
  EXPECT_EQ(map.Find(0, 1), nullptr);

  map.Insert(3, -1, Tag(99));  // an equal key replaces the value
  EXPECT_EQ(map.Count(), std::size(keys));
  EXPECT_EQ(map.Find(3, -1), Tag(99));
}

TEST(EventMapTest, RemovalFromARunOfDisplacedEntriesKeepsTheRestFindable) {
  // Keys that all want the same home slot form one long run; removing any
  // of them must not cut the run for the others.
  std::vector<uint64_t> run;
  const uint32_t home = EventMap::StoredHash(EventKey(ev_step, 0)) & 63;
  for (int32_t subtype = 0; run.size() < 30; ++subtype) {
    if ((EventMap::StoredHash(EventKey(ev_other, subtype)) & 63) == home) run.push_back(EventKey(ev_other, subtype));
  }
  for (size_t removed = 0; removed < run.size(); removed += 7) {
    EventMap map(64);
    for (size_t i = 0; i < run.size(); ++i) map.Insert(EventKeyType(run[i]), EventKeySubtype(run[i]), Tag(i + 1));
    ASSERT_EQ(map.Capacity(), 64u);
    ASSERT_TRUE(map.Remove(run[removed]));
    for (size_t i = 0; i < run.size(); ++i) {
      EXPECT_EQ(map.Find(EventKeyType(run[i]), EventKeySubtype(run[i])), i == removed ? nullptr : Tag(i + 1))
          << "removed " << removed << ", looking for " << i;
    }
    int used = 0;
    for (int slot = map.NextSlot(0); slot >= 0; slot = map.NextSlot(slot + 1)) ++used;
    EXPECT_EQ(used, int(run.size()) - 1);
  }
}

TEST(EventMapTest, GrowsAndSurvivesRandomInsertsAndRemovals) {
  std::mt19937 random(7);
  EventMap map;
  std::set<std::pair<int32_t, int32_t>> model;
  for (int step = 0; step < 4000; ++step) {
    const std::pair<int32_t, int32_t> key{int32_t(random() % 15), int32_t(random() % 300) - 20};
    if (random() % 3 == 0) {
      EXPECT_EQ(map.Remove(EventKey(key.first, key.second)), model.erase(key) == 1);
    } else {
      map.Insert(key.first, key.second, Tag(uintptr_t(key.first * 1000 + key.second + 100)));
      model.insert(key);
    }
  }
  EXPECT_EQ(map.Count(), model.size());
  for (const auto& key : model) {
    EXPECT_EQ(map.Find(key.first, key.second), Tag(uintptr_t(key.first * 1000 + key.second + 100)));
  }
}

// ---------------------------------------------------------------------------
// Inheritance

class GameObjectTest : public ObjectFixture {};

// Owner index of the handler an object finds, -1 when none.
int32_t OwnerOf(int32_t object, int32_t type, int32_t subtype) {
  const CEvent* event = FindObjectByIndex(object)->FindEvent(type, subtype);
  return event != nullptr ? event->ownerIndex : -1;
}

TEST_F(GameObjectTest, TheNearestAncestorsHandlerWinsAndOwnHandlersStay) {
  // Grandparent 0, parent 1, child 2; the bits say who defines the event.
  struct Case {
    bool grandparent, parent, child;
    int32_t expectedOwner;
  };
  const Case cases[] = {
      {false, false, false, -1}, {true, false, false, 0}, {true, true, false, 1},
      {false, true, false, 1},   {true, true, true, 2},   {true, false, true, 2},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(testing::Message() << test.grandparent << test.parent << test.child);
    Object_Init();
    CGameObject& grandparent = MakeObject(0, "obj_grandparent");
    CGameObject& parent = MakeObject(1, "obj_parent", 0);
    CGameObject& child = MakeObject(2, "obj_child", 1);
    if (test.grandparent) AddHandler(grandparent, ev_step, ev_step_normal, 0);
    if (test.parent) AddHandler(parent, ev_step, ev_step_normal, 1);
    if (test.child) AddHandler(child, ev_step, ev_step_normal, 2);
    AddHandler(parent, ev_draw, ev_draw_normal, 3);
    ASSERT_TRUE(LinkObjectParents());

    EXPECT_EQ(OwnerOf(2, ev_step, ev_step_normal), test.expectedOwner);
    EXPECT_EQ(OwnerOf(2, ev_draw, ev_draw_normal), 1);
    EXPECT_EQ(child.FindOwnEvent(ev_draw, ev_draw_normal), nullptr);
    EXPECT_EQ(child.FindOwnEvent(ev_step, ev_step_normal) != nullptr, test.child);
    EXPECT_TRUE(child.HasAncestor(0));
    EXPECT_FALSE(grandparent.HasAncestor(2));
    EXPECT_EQ(child.parent, &parent);
    EXPECT_EQ(parent.children.Count(), 1u);
  }
}

TEST_F(GameObjectTest, CollisionEventsReachTheOtherObjectsDescendantsUnlessOneHasItsOwn) {
  // A (0) collides with B (1) and has its own event with C (2). B's
  // children are C and D (3); C's child is E (4). F (5) is A's child.
  CGameObject& a = MakeObject(0, "obj_a");
  MakeObject(1, "obj_b");
  MakeObject(2, "obj_c", 1);
  MakeObject(3, "obj_d", 1);
  MakeObject(4, "obj_e", 2);
  MakeObject(5, "obj_f", 0);
  AddHandler(a, ev_collision, 1, 1);
  AddHandler(a, ev_collision, 2, 2);
  ASSERT_TRUE(LinkObjectParents());

  const CEvent* withB = a.FindEvent(ev_collision, 1);
  const CEvent* withC = a.FindEvent(ev_collision, 2);
  EXPECT_EQ(a.FindEvent(ev_collision, 3), withB);  // D through B
  EXPECT_EQ(a.FindEvent(ev_collision, 2), withC);  // C keeps its own
  EXPECT_EQ(a.FindEvent(ev_collision, 4), withC);  // through the event with C, not B's
  const CGameObject& f = *FindObjectByIndex(5);
  EXPECT_EQ(f.FindEvent(ev_collision, 1), withB);
  EXPECT_EQ(f.FindEvent(ev_collision, 3), withB);
  EXPECT_EQ(f.FindEvent(ev_collision, 2), withC);
  EXPECT_NE(a.flags & OBJECT_COLLISION_EVENTS_INHERITED, 0u);
}

TEST_F(GameObjectTest, ReparentingSwapsInheritedHandlersAndMovesInstances) {
  CGameObject& oldParent = MakeObject(0, "obj_old");
  CGameObject& newParent = MakeObject(1, "obj_new");
  CGameObject& child = MakeObject(2, "obj_child", 0);
  CGameObject& grandchild = MakeObject(3, "obj_grandchild", 2);
  AddHandler(oldParent, ev_step, ev_step_normal, 0);
  AddHandler(oldParent, ev_alarm, 3, 1);
  AddHandler(newParent, ev_draw, ev_draw_normal, 2);
  AddHandler(child, ev_alarm, 3, 3);
  ASSERT_TRUE(LinkObjectParents());
  CInstance instance(0, 0, 0, -1, false);
  grandchild.AddInstance(&instance);
  EXPECT_EQ(oldParent.allInstances.count, 1);

  ASSERT_TRUE(SetObjectParent(&child, 1));
  EXPECT_EQ(OwnerOf(2, ev_step, ev_step_normal), -1);
  EXPECT_EQ(OwnerOf(2, ev_draw, ev_draw_normal), 1);
  EXPECT_EQ(OwnerOf(2, ev_alarm, 3), 2);
  EXPECT_EQ(OwnerOf(3, ev_step, ev_step_normal), -1);  // the grandchild follows
  EXPECT_EQ(OwnerOf(3, ev_draw, ev_draw_normal), 1);
  EXPECT_EQ(oldParent.allInstances.count, 0);
  EXPECT_EQ(newParent.allInstances.count, 1);
  EXPECT_EQ(oldParent.children.Count(), 0u);

  // A parent that would close a loop is refused and changes nothing.
  EXPECT_FALSE(SetObjectParent(&newParent, 3));
  EXPECT_FALSE(SetObjectParent(&child, 2));
  EXPECT_EQ(newParent.parent, nullptr);
  grandchild.RemoveInstance(&instance);
  EXPECT_EQ(newParent.allInstances.count, 0);
}

TEST_F(GameObjectTest, ParentChainsThatLoopAreRefusedInsteadOfHanging) {
  struct Case {
    const char* what;
    std::vector<int32_t> parents;  // parent index of object i
  };
  const Case cases[] = {
      {"its own parent", {0}},
      {"a loop of three", {1, 2, 0}},
      {"a loop above a sound chain", {-1, 0, 3, 2, 3}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    Object_Init();
    for (size_t i = 0; i < test.parents.size(); ++i) MakeObject(int32_t(i), "obj", test.parents[i]);
    EXPECT_GE(FindObjectParentLoop(), 0);
    EXPECT_FALSE(LinkObjectParents());
  }
}

TEST_F(GameObjectTest, AnInstanceStandsInTheAllListOfEveryAncestor) {
  CGameObject& parent = MakeObject(0, "obj_parent");
  CGameObject& child = MakeObject(1, "obj_child", 0);
  CGameObject& grandchild = MakeObject(2, "obj_grandchild", 1);
  ASSERT_TRUE(LinkObjectParents());
  CInstance first(0, 0, 0, -1, false), second(0, 0, 0, -1, false);
  grandchild.AddInstance(&first);
  child.AddInstance(&second);

  EXPECT_EQ(grandchild.ownInstances.count, 1);
  EXPECT_EQ(child.ownInstances.count, 1);
  EXPECT_EQ(parent.ownInstances.count, 0);
  EXPECT_EQ(grandchild.allInstances.count, 1);
  EXPECT_EQ(child.allInstances.count, 2);
  EXPECT_EQ(parent.allInstances.count, 2);
  EXPECT_TRUE(parent.allInstances.Contains(&first));

  grandchild.RemoveInstance(&first);
  EXPECT_FALSE(parent.allInstances.Contains(&first));
  EXPECT_EQ(parent.allInstances.first->instance, &second);
  EXPECT_EQ(parent.allInstances.last->instance, &second);
  child.RemoveInstance(&second);
  for (const CGameObject* object : {&parent, &child, &grandchild}) {
    EXPECT_EQ(object->allInstances.count, 0);
    EXPECT_EQ(object->allInstances.first, nullptr);
  }
}

TEST_F(GameObjectTest, QueryMarksSpreadToDescendantsUpToAnObjectInACollisionEvent) {
  CGameObject& root = MakeObject(0, "obj_root");
  CGameObject& left = MakeObject(1, "obj_left", 0);
  CGameObject& right = MakeObject(2, "obj_right", 0);
  CGameObject& belowLeft = MakeObject(3, "obj_below_left", 1);
  CGameObject& belowRight = MakeObject(4, "obj_below_right", 2);
  ASSERT_TRUE(LinkObjectParents());
  right.flags |= OBJECT_IN_COLLISION_EVENT;
  root.MarkWithDescendants();
  EXPECT_NE(root.flags & OBJECT_QUERY_MARKED, 0u);
  EXPECT_NE(left.flags & OBJECT_QUERY_MARKED, 0u);
  EXPECT_NE(belowLeft.flags & OBJECT_QUERY_MARKED, 0u);
  EXPECT_EQ(right.flags & OBJECT_QUERY_MARKED, 0u);
  EXPECT_EQ(belowRight.flags & OBJECT_QUERY_MARKED, 0u);
  for (const CGameObject* object : {&root, &left, &belowLeft, &right}) EXPECT_TRUE(object->KeepsInstancesInTree());
  EXPECT_FALSE(belowRight.KeepsInstancesInTree());
}

TEST_F(GameObjectTest, TheTableNamesAndAddsObjects) {
  MakeObject(0, "obj_a");
  MakeObject(2, "obj_b");
  MakeObject(3, "obj_b");
  EXPECT_EQ(ObjectCount(), 4);
  EXPECT_FALSE(ObjectExists(1));
  EXPECT_STREQ(GetObjectName(1), "<undefined>");
  EXPECT_STREQ(GetObjectName(-1), "<undefined>");
  EXPECT_STREQ(GetObjectName(2), "obj_b");
  EXPECT_EQ(FindObjectByName("obj_b"), 2);
  EXPECT_EQ(FindObjectByName("obj_none"), -1);

  EXPECT_EQ(ObjectAdd(), 4);
  EXPECT_STREQ(GetObjectName(4), "__newobject4");
  const CGameObject& added = *FindObjectByIndex(4);
  EXPECT_EQ(added.flags, OBJECT_VISIBLE | OBJECT_COLLISIONS_ON);
  EXPECT_EQ(added.spriteIndex, -1);
  EXPECT_EQ(added.parentIndex, -1);

  // Deleting a parent leaves no handler of it behind in its children.
  CGameObject& child = MakeObject(5, "obj_child", 0);
  AddHandler(*FindObjectByIndex(0), ev_step, ev_step_normal, 0);
  ASSERT_TRUE(LinkObjectParents());
  ASSERT_NE(child.FindEvent(ev_step, ev_step_normal), nullptr);
  ObjectDelete(0);
  EXPECT_FALSE(ObjectExists(0));
  EXPECT_EQ(child.FindEvent(ev_step, ev_step_normal), nullptr);
  EXPECT_EQ(child.parent, nullptr);
}

// ---------------------------------------------------------------------------
// Per-event lists and collision pairs

TEST_F(GameObjectTest, EventListsHoldTheObjectsWithAHandlerInAscendingOrder) {
  struct Case {
    int32_t type, subtype;
    bool listed;
  };
  const Case cases[] = {
      {ev_create, 0, true},    {ev_alarm, 11, true},    {ev_alarm, 12, true},     {ev_alarm, 13, false},
      {ev_step, 16, true},     {ev_step, 17, false},    {ev_draw, 77, true},      {ev_draw, 78, false},
      {ev_other, 128, true},   {ev_other, 129, false},  {ev_keyboard, 65, true},  {ev_trigger, 0, false},
      {ev_cleanup, 0, false},  {ev_pre_create, 0, true}, {ev_gesture, 5, true},
  };
  CGameObject& parent = MakeObject(4, "obj_parent");
  MakeObject(1, "obj_child", 4);
  CGameObject& other = MakeObject(2, "obj_other");
  for (const Case& test : cases) {
    AddHandler(parent, test.type, test.subtype, 0);
    AddHandler(other, test.type, test.subtype, 1);
  }
  ASSERT_TRUE(LinkObjectParents());
  BuildObjectEventLists();
  for (const Case& test : cases) {
    SCOPED_TRACE(testing::Message() << test.type << "," << test.subtype);
    const ObjectEventList& list = GetObjectEventList(test.type, test.subtype);
    if (!test.listed) {
      EXPECT_EQ(list.count, 0);
      continue;
    }
    ASSERT_EQ(list.count, 3);
    EXPECT_EQ(std::vector<int32_t>(list.objects, list.objects + list.count), (std::vector<int32_t>{1, 2, 4}));
  }
  EXPECT_EQ(GetObjectEventList(-1, 0).count, 0);
  EXPECT_EQ(GetObjectEventList(ev_step, 1000).count, 0);
}

TEST_F(GameObjectTest, CollisionPairsAreListedOncePerPairWhenTheTreeIsOff) {
  const CollisionOptionsRecord saved = CollisionOptions;
  for (bool treeInUse : {false, true}) {
    SCOPED_TRACE(treeInUse ? "tree in use" : "tree off");
    Object_Init();
    CollisionOptions.treeInUse = treeInUse;
    CGameObject& a = MakeObject(0, "obj_a");
    CGameObject& b = MakeObject(1, "obj_b");
    CGameObject& c = MakeObject(2, "obj_c");
    CGameObject& loner = MakeObject(3, "obj_loner");
    AddHandler(a, ev_collision, 1, 0);
    AddHandler(b, ev_collision, 0, 1);  // the same pair from the other side
    AddHandler(c, ev_collision, 2, 2);  // with itself
    AddHandler(c, ev_collision, 42, 3);  // no such object
    ASSERT_TRUE(LinkObjectParents());
    BuildObjectEventLists();

    for (const CGameObject* object : {&a, &b, &c}) EXPECT_NE(object->flags & OBJECT_IN_COLLISION_EVENT, 0u);
    EXPECT_EQ(loner.flags & OBJECT_IN_COLLISION_EVENT, 0u);
    if (treeInUse) {
      // The header's feature mask is all ones by default and asks for them.
      EXPECT_EQ(CollisionPairCount(), 2);
      GameHeader.featureFlags = 0;
      BuildObjectEventLists();
      EXPECT_EQ(CollisionPairCount(), 0);
      continue;
    }
    ASSERT_EQ(CollisionPairCount(), 2);
    const CollisionPair* pairs = CollisionPairs();
    EXPECT_EQ(pairs[0].lowerIndex, 0);
    EXPECT_EQ(pairs[0].higherIndex, 1);
    EXPECT_EQ(pairs[0].active, 1);
    EXPECT_EQ(pairs[1].first, &c);
    EXPECT_EQ(pairs[1].second, &c);
  }
  CollisionOptions = saved;
}

// ---------------------------------------------------------------------------
// The "OBJT" chunk

ObjectDescription DescribedObject(const char* name, int32_t parent, std::vector<EventDescription> events) {
  ObjectDescription object;
  object.name = name;
  object.parentIndex = parent;
  object.events = std::move(events);
  return object;
}

class ObjectChunkTest : public ObjectFixture, public ::testing::WithParamInterface<int> {};

TEST_P(ObjectChunkTest, ReadsBackEveryFieldOfItsFormat) {
  const int format = GetParam();
  ObjectDescription player = DescribedObject(
      "obj_player", 2, {{ev_step, ev_step_normal, 3}, {ev_alarm, 11, 4}, {ev_collision, 2, 5}, {ev_draw, 0, -1}});
  player.spriteWord = 0x80000007;  // sprite 7 with the overlay marker
  player.visible = false;
  player.solid = true;
  player.persistent = true;
  player.depth = -250;
  player.maskIndex = 9;
  player.physics = {true, true, 2, 0.75f, 0.25f, 3, 0.5f, 0.125f, 0.375f, false, true, {{1, 2}, {3, 4}, {5, 6}}};
  ObjectDescription base = DescribedObject("obj_base", -1, {{ev_step, ev_step_normal, 6}, {ev_create, 0, 7}});
  base.spriteWord = 0xFFFFFFFF;
  ASSERT_TRUE(LoadObjects({player, std::nullopt, base}, format));

  ASSERT_EQ(ObjectCount(), 3);
  EXPECT_FALSE(ObjectExists(1));
  const CGameObject& loaded = *FindObjectByIndex(0);
  EXPECT_STREQ(loaded.name, "obj_player");
  EXPECT_EQ(loaded.spriteIndex, 7);
  EXPECT_EQ(ObjectSpriteMarkerBits & 0x80000000u, 0x80000000u);
  EXPECT_EQ(loaded.flags & (OBJECT_SOLID | OBJECT_VISIBLE | OBJECT_PERSISTENT), OBJECT_SOLID | OBJECT_PERSISTENT);
  EXPECT_EQ(loaded.depth, -250);
  EXPECT_EQ(loaded.maskIndex, 9);
  EXPECT_EQ(loaded.parentIndex, 2);
  EXPECT_EQ(loaded.parent, FindObjectByIndex(2));
  EXPECT_EQ(FindObjectByIndex(2)->spriteIndex, -1);

  const ObjectPhysicsProperties& physics = loaded.physics;
  if (format >= 6) {
    EXPECT_TRUE(physics.usesPhysics);
    EXPECT_TRUE(physics.sensor);
    EXPECT_EQ(physics.shape, 2);
    EXPECT_EQ(physics.density, 0.75f);
    EXPECT_EQ(physics.restitution, 0.25f);
    EXPECT_EQ(physics.collisionGroup, 3);
    EXPECT_EQ(physics.linearDamping, 0.5f);
    EXPECT_EQ(physics.angularDamping, 0.125f);
    ASSERT_EQ(physics.pointCount, 3);
    EXPECT_EQ(physics.points[2].x, 5.0f);
    EXPECT_EQ(physics.points[2].y, 6.0f);
  } else {
    EXPECT_FALSE(physics.usesPhysics);
    EXPECT_EQ(physics.pointCount, 0);
  }
  const bool extended = format >= 9;
  EXPECT_EQ(physics.friction, extended ? 0.375f : 0.2f);
  EXPECT_EQ(physics.startAwake, !extended);
  EXPECT_EQ(physics.kinematic, extended);

  // Events: own ones with their code, the parent's where the object has none.
  const auto codeOf = [](const CEvent* event) { return event && event->code ? event->code->index : -100; };
  EXPECT_EQ(codeOf(loaded.FindOwnEvent(ev_step, ev_step_normal)), 3);
  EXPECT_EQ(codeOf(loaded.FindOwnEvent(ev_alarm, 11)), 4);
  EXPECT_EQ(codeOf(loaded.FindOwnEvent(ev_collision, 2)), 5);
  ASSERT_NE(loaded.FindOwnEvent(ev_draw, 0), nullptr);
  EXPECT_EQ(loaded.FindOwnEvent(ev_draw, 0)->code, nullptr);
  EXPECT_EQ(codeOf(loaded.FindEvent(ev_create, 0)), 7);
  EXPECT_EQ(loaded.FindEvent(ev_create, 0)->ownerIndex, 2);
}

INSTANTIATE_TEST_SUITE_P(Formats, ObjectChunkTest, ::testing::Values(5, 8, 17));

TEST_F(GameObjectTest, TheLoaderHandsTheChunkToTheObjectReader) {
  EXPECT_EQ(FindChunkReader(CHUNK_OBJT), &Object_LoadChunk);
}

TEST_F(GameObjectTest, DamagedRecordsAndParentLoopsRefuseTheLoad) {
  struct Case {
    const char* what;
    uint32_t wordAfterTable;  // the payload word to overwrite, counted from the first record
    uint32_t value;
    const char* message;
  };
  // The payload: count 1, one record offset, then the record: name, sprite,
  // visible, solid, depth, persistent, parent (word 6), mask, 9 physics
  // words, friction, awake, kinematic, points (none), then the type count
  // (word 20) and the 15 list offsets.
  const Case cases[] = {
      {"a name outside the file", 0, 0xFFFFFF00u, "the name of an object lies outside the file"},
      {"a negative point count", 16, 0x80000000u, "the physics shape points"},
      {"a point count past the end", 16, 0x10000000u, "the physics shape points"},
      {"a type count past the end", 20, 0x40000000u, "the event lists of an object"},
      {"a list outside the file", 21, 0xFFFFFFF0u, "an event list lies outside the file"},
      {"its own parent", 6, 0, "the parent chain of object obj_self loops back on itself"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    RecordingConsole output;
    tagIConsole* saved = OutputConsole;
    OutputConsole = &output;
    const bool loaded = LoadObjects({DescribedObject("obj_self", -1, {{ev_step, 0, 1}})}, 17,
                                    [&](std::vector<uint8_t>& image, uint32_t payload) {
                                      const uint32_t record = fixtures::ReadU32(image, payload + 4);
                                      fixtures::WriteU32(image, record + 4 * test.wordAfterTable, test.value);
                                    });
    OutputConsole = saved;
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(output.Contains("Damaged game data in chunk OBJT: ")) << output.text;
    EXPECT_TRUE(output.Contains(test.message)) << output.text;
    EXPECT_EQ(ObjectCount(), 0);
  }

  // A record table that runs past the chunk.
  RecordingConsole output;
  tagIConsole* saved = OutputConsole;
  OutputConsole = &output;
  EXPECT_FALSE(LoadObjects({}, 17, [](std::vector<uint8_t>& image, uint32_t payload) {
    fixtures::WriteU32(image, payload, 1000);
  }));
  OutputConsole = saved;
  EXPECT_TRUE(output.Contains("the object table runs past the chunk"));
}

TEST_F(GameObjectTest, NoWordOfTheChunkCanMakeTheReaderLeaveTheFile) {
  // Each payload word in turn is made huge, negative or zero; the reader
  // must answer without reading outside the image (checked under the
  // memory checkers) and leave a table it can free.
  SilentConsole silent;
  tagIConsole* saved = OutputConsole;
  OutputConsole = &silent;
  ObjectDescription object = DescribedObject("obj_a", 1, {{ev_step, 0, 1}, {ev_collision, 1, 2}, {ev_draw, 0, -1}});
  object.physics.points = {{1, 2}, {3, 4}};
  const std::vector<std::optional<ObjectDescription>> objects = {object, DescribedObject("obj_b", -1, {})};
  uint32_t payloadWords = 0;
  LoadObjects(objects, 17, [&](std::vector<uint8_t>& image, uint32_t payload) {
    payloadWords = (uint32_t(image.size()) - payload) / 4;
  });
  ASSERT_GT(payloadWords, 40u);
  for (uint32_t word = 0; word < payloadWords; ++word) {
    for (uint32_t value : {0xFFFFFFF0u, 0x7FFFFFFFu, 0u}) {
      LoadObjects(objects, 17, [&](std::vector<uint8_t>& image, uint32_t payload) {
        if (payload + word * 4 + 4 <= image.size()) fixtures::WriteU32(image, payload + word * 4, value);
      });
      Object_Init();
    }
  }
  OutputConsole = saved;
}

TEST_F(GameObjectTest, TheCompiledGamesObjectsCarryTheirEvents) {
  const auto objects = datawriter::DescribeCompiledObjects();
  ASSERT_EQ(int32_t(objects.size()), GameObjectCount());
  const int32_t counter = GameObjectIndex("obj_counter");
  ASSERT_GE(counter, 0);
  ASSERT_TRUE(objects[size_t(counter)].has_value());
  const ObjectDescription& object = *objects[size_t(counter)];
  EXPECT_EQ(object.name, "obj_counter");
  ASSERT_EQ(object.events.size(), 2u);
  EXPECT_EQ(object.events[0].type, ev_create);
  EXPECT_EQ(object.events[0].codeIndex, GameCodeIndex("tsl_Object_obj_counter_Create_0"));
  EXPECT_EQ(object.events[1].type, ev_step);
  EXPECT_EQ(object.events[1].codeIndex, GameCodeIndex("tsl_Object_obj_counter_Step_0"));
}

}  // namespace
