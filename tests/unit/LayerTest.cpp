// The layer model: the id map, layer order and ids, element order, dynamic
// layers following their instances' depths, and layer destruction.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "runtime/Room/Layer.h"
#include "runtime/Room/Room.h"
#include "runtime/Run/FrameLoop.h"
#include "tests/unit/EventTestSupport.h"
#include "tests/unit/LayerTestSupport.h"

namespace {

constexpr int32_t kObject = 0;
constexpr int kDestroyHandler = 0;
constexpr int kCleanUpHandler = 1;

TEST(IntHashMapTest, AgreesWithAnOrderedMapThroughGrowthAndRemoval) {
  IntHashMap<int32_t> map;
  std::map<int32_t, int32_t> expected;
  std::mt19937 random(7);
  std::uniform_int_distribution<int32_t> keys(-2000, 2000);
  for (int i = 0; i < 5000; ++i) {
    const int32_t key = keys(random);
    if (i % 3 == 2) {
      EXPECT_EQ(map.Remove(key), expected.erase(key) == 1);
    } else {
      map.Insert(key, i);
      expected[key] = i;
    }
  }
  EXPECT_EQ(map.Count(), expected.size());
  EXPECT_GT(map.Capacity(), IntHashMap<int32_t>::kInitialCapacity);
  for (int32_t key = -2000; key <= 2000; ++key) {
    const auto found = expected.find(key);
    EXPECT_EQ(map.Find(key, -1), found != expected.end() ? found->second : -1) << key;
  }
}

TEST(IntHashMapTest, KeysThatShareAHashStaySeparate) {
  // The 31-bit hash drops the top bit, and the multiplier is odd: keys
  // 2^31 apart fold onto one hash.
  const int32_t first = 5;
  const int32_t second = int32_t(uint32_t(first) + 0x80000000u);
  ASSERT_EQ(HashInt32(first) & 0x7FFFFFFF, HashInt32(second) & 0x7FFFFFFF);
  IntHashMap<int32_t> map;
  map.Insert(first, 1);
  EXPECT_EQ(map.Find(second, -1), -1);
  map.Insert(second, 2);
  EXPECT_EQ(map.Find(first, -1), 1);
  EXPECT_EQ(map.Find(second, -1), 2);
}

class LayerTest : public eventtest::ObjectFixture {
 protected:
  LayerEra era_;  // before the fixture's own state, undone after it

  void SetUp() override {
    ObjectFixture::SetUp();
    CGameObject& object = MakeObject(kObject, "ob_unit");
    eventtest::AddHandler(object, ev_destroy, 0, kDestroyHandler);
    eventtest::AddHandler(object, ev_cleanup, 0, kCleanUpHandler);
    room_ = new CRoom();
    SetCurrentRoom(room_);
  }
  void TearDown() override {
    DepthChangeList.Clear();
    delete room_;
    SetCurrentRoom(nullptr);
    ObjectFixture::TearDown();
  }

  CInstance* At(float depth) { return room_->CreateInstanceAtDepth(0.0f, 0.0f, depth, kObject); }

  void ChangeDepth(CInstance* instance, float depth) {
    instance->depth = depth;
    QueueDepthChange(instance);
    ProcessDeferredLists();
  }

  std::vector<int32_t> LayerDepths() const {
    std::vector<int32_t> depths;
    for (const CLayer* layer = room_->layers.head; layer != nullptr; layer = layer->next) depths.push_back(layer->depth);
    return depths;
  }

  std::vector<int32_t> ElementIds(const CLayer* layer) const {
    std::vector<int32_t> ids;
    for (const CLayerElement* e = layer->head; e != nullptr; e = e->next) ids.push_back(e->id);
    return ids;
  }

  CRoom* room_ = nullptr;
};

TEST_F(LayerTest, EqualDepthsKeepCreationOrderAndMovesLandBeforeOrAfterThem) {
  CLayer* a = CreateLayer(room_, 10, "a");
  CLayer* b = CreateLayer(room_, 10, "b");
  CLayer* c = CreateLayer(room_, 20, "c");
  EXPECT_EQ(room_->layers.head, a);
  EXPECT_EQ(a->next, b);
  SetLayerDepth(room_, c, 10, false);  // moving towards the head: before both
  EXPECT_EQ(room_->layers.head, c);
  SetLayerDepth(room_, c, 5, false);
  SetLayerDepth(room_, c, 10, false);  // moving towards the tail: after both
  EXPECT_EQ(room_->layers.tail, c);
  EXPECT_EQ(b->next, c);
  EXPECT_EQ(room_->layers.count, 3);
}

TEST_F(LayerTest, RunTimeIdsFollowTheHighestLoadedIdAndNamesMatchWithoutCase) {
  HighestLoadedLayerId = 500;
  CLayer* layer = CreateLayer(room_, 0, "Clouds");
  EXPECT_EQ(layer->id, 501);
  EXPECT_EQ(CreateLayer(room_, 0, nullptr)->id, 502);
  EXPECT_EQ(FindLayerByName(room_, "cLOUDS"), layer);
  EXPECT_EQ(FindLayerById(room_, 501), layer);
  CLayer* generated = CreateDynamicLayer(room_, 0);
  EXPECT_TRUE(generated->name.empty());
  EXPECT_EQ(FindLayerAtDepth(room_, 0, true), generated);
  EXPECT_EQ(FindLayerAtDepth(room_, 0, false), layer);
  EXPECT_EQ(FindLayerByName(room_, ""), nullptr);
}

TEST_F(LayerTest, ALoneInstanceDragsItsDynamicLayerWithinTwentyAndLeavesItBeyond) {
  CInstance* instance = At(100.0f);
  const int32_t first = instance->layerId;
  ASSERT_TRUE(FindLayerById(room_, first)->dynamic);
  ChangeDepth(instance, 110.0f);
  EXPECT_EQ(instance->layerId, first);
  EXPECT_EQ(FindLayerById(room_, first)->depth, 110);
  ChangeDepth(instance, 130.0f);
  EXPECT_NE(instance->layerId, first);
  EXPECT_EQ(FindLayerById(room_, first), nullptr) << "the emptied dynamic layer is destroyed";
  EXPECT_EQ(FindLayerById(room_, instance->layerId)->depth, 130);
  EXPECT_EQ(LayerDepths(), std::vector<int32_t>{130});
}

TEST_F(LayerTest, ALoneInstanceReachingAnotherDynamicLayerMergesTheTwo) {
  CInstance* mover = At(100.0f);
  CInstance* resident = At(110.0f);
  const int32_t target = resident->layerId;
  ChangeDepth(mover, 110.0f);
  EXPECT_EQ(mover->layerId, target);
  EXPECT_EQ(LayerDepths(), std::vector<int32_t>{110});
  EXPECT_EQ(FindLayerById(room_, target)->elementCount, 2);
}

TEST_F(LayerTest, AnInstanceSharingItsLayerMovesToTheLayerOfItsNewDepth) {
  CInstance* stays = At(50.0f);
  CInstance* moves = At(50.0f);
  const int32_t shared = stays->layerId;
  EXPECT_EQ(moves->layerId, shared);
  ChangeDepth(moves, 55.0f);
  EXPECT_EQ(stays->layerId, shared);
  EXPECT_NE(moves->layerId, shared);
  EXPECT_EQ(LayerDepths(), (std::vector<int32_t>{50, 55}));
}

TEST_F(LayerTest, OtherElementsGoAfterActiveInstancesAndDeactivatedOnesStayLast) {
  CLayer* layer = CreateLayer(room_, 0, "mixed");
  CInstance* first = At(0.0f);
  CInstance* second = At(0.0f);
  CInstance* sleeping = At(0.0f);
  for (CInstance* instance : {first, second, sleeping}) {
    RemoveInstanceFromLayer(room_, instance);
    AddInstanceToLayer(room_, layer, instance);
  }
  sleeping->SetDeactivated(true);
  ReorderInstanceElement(room_, sleeping);
  const int32_t oldSprite = AddLayerElement(room_, layer, NewLayerElement(LAYER_ELEMENT_SPRITE), false);
  const int32_t newTile = AddLayerElement(room_, layer, NewLayerElement(LAYER_ELEMENT_TILE), false);
  const std::vector<int32_t> ids = ElementIds(layer);
  ASSERT_EQ(ids.size(), 5u);
  EXPECT_EQ(ids[2], newTile);
  EXPECT_EQ(ids[3], oldSprite);
  EXPECT_EQ(ids[4], room_->layers.instanceElementMap.Find(sleeping->id, nullptr)->id);
  EXPECT_EQ(GetInstanceElementLayerId(room_, first->id), layer->id);
}

TEST_F(LayerTest, DestroyingALayerDestroysItsInstancesOnceWithTheirEvents) {
  CLayer* layer = CreateLayer(room_, 0, "doomed");
  CInstance* instance = At(0.0f);
  RemoveInstanceFromLayer(room_, instance);
  AddInstanceToLayer(room_, layer, instance);
  const int32_t sprite = AddLayerElement(room_, layer, NewLayerElement(LAYER_ELEMENT_SPRITE), false);
  const int32_t id = layer->id;
  eventtest::Log().clear();
  DestroyLayer(room_, id);
  EXPECT_EQ(FindLayerById(room_, id), nullptr);
  EXPECT_EQ(FindLayerElementById(room_, sprite), nullptr);
  EXPECT_TRUE(instance->IsDestroyed());
  EXPECT_EQ(instance->instanceFlags & INSTANCE_ON_LAYER, 0u);
  ASSERT_EQ(eventtest::Log().size(), 2u);
  EXPECT_EQ(eventtest::Log()[0].handler, kDestroyHandler);
  EXPECT_EQ(eventtest::Log()[1].handler, kCleanUpHandler);
  DestroyLayer(room_, id);  // gone: nothing more happens
  EXPECT_EQ(eventtest::Log().size(), 2u);
}

TEST_F(LayerTest, RemovingTheLastElementOfADynamicLayerDropsTheLayerWhenAsked) {
  const int32_t kept = AddLayerElementAtDepth(room_, 40, NewLayerElement(LAYER_ELEMENT_SPRITE), false, true);
  const int32_t dropped = AddLayerElementAtDepth(room_, 60, NewLayerElement(LAYER_ELEMENT_SPRITE), false, true);
  CLayer* keptLayer = nullptr;
  FindLayerElementById(room_, kept, &keptLayer);
  RemoveLayerElementById(room_, kept, false, false);
  RemoveLayerElementById(room_, dropped, true, false);
  EXPECT_EQ(LayerDepths(), std::vector<int32_t>{40});
  EXPECT_EQ(keptLayer->elementCount, 0);
  EXPECT_EQ(AddLayerElementAtDepth(room_, 70, NewLayerElement(LAYER_ELEMENT_SPRITE), false, false), -1);
}

TEST_F(LayerTest, ResizingATileMapKeepsTheOverlapAndClearsTheRest) {
  auto* map = static_cast<CLayerTilemapElement*>(NewLayerElement(LAYER_ELEMENT_TILEMAP));
  ResizeTileMapCells(map, 4, 4);
  for (uint32_t i = 0; i < 16; ++i) map->cells[i] = i + 1;
  ResizeTileMapCells(map, 6, 4);
  ASSERT_EQ(map->cells.size(), 24u);
  for (uint32_t row = 0; row < 4; ++row) {
    for (uint32_t column = 0; column < 6; ++column) {
      EXPECT_EQ(map->cells[row * 6 + column], column < 4 ? row * 4 + column + 1 : 0u);
    }
  }
  ResizeTileMapCells(map, 0, 4);
  EXPECT_EQ(map->width, 1);
  EXPECT_EQ(map->cells[1], 5u);
  ReleaseLayerElement(map);
}

}  // namespace
