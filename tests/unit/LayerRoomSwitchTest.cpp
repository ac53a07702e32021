// Layers across room changes: persistent instances land on the layer of the
// same name in the next room (made when the room has none), and activation
// changes keep deactivated instances at the tail of their layer.
#include <gtest/gtest.h>

#include "runtime/Room/Layer.h"
#include "runtime/Room/Room.h"
#include "runtime/Run/FrameLoop.h"
#include "tests/unit/RunTestSupport.h"
#include "tests/unit/LayerTestSupport.h"

namespace {

constexpr int32_t kTraveller = 0;  // persistent
constexpr int32_t kLocal = 1;
constexpr int32_t kTravellerId = 200001;

class LayerRoomSwitchTest : public runtest::RunFixture {
 protected:
  LayerEra era_;  // before the fixture's own state, undone after it

  void SetUp() override {
    RunFixture::SetUp();
    MakeObject(kTraveller, "ob_traveller").flags |= OBJECT_PERSISTENT;
    MakeObject(kLocal, "ob_local");
  }
  void TearDown() override {
    RunFixture::TearDown();
  }

  // A definition layer holding a waiting element for each instance id.
  static CLayer* DefinitionLayer(CRoom* room, const char* name, int32_t depth, std::initializer_list<int32_t> ids) {
    CLayer* layer = CreateLayer(room, depth, name);
    for (int32_t id : ids) {
      auto* element = static_cast<CLayerInstanceElement*>(NewLayerElement(LAYER_ELEMENT_INSTANCE));
      element->instanceId = id;
      element->id = LayerElementIdCounter++;
      LinkLayerElement(room, layer, element, false);
    }
    return layer;
  }

  static CLayer* LayerOf(const CInstance* instance) { return FindLayerById(CurrentRoom(), instance->layerId); }
};

TEST_F(LayerRoomSwitchTest, APersistentInstanceFollowsItsLayerNameIntoTheNextRooms) {
  CRoom* first = DefineRoom("rm_a", {{kTraveller, kTravellerId}, {kLocal, 200002}});
  CRoom* second = DefineRoom("rm_b", {});
  CRoom* third = DefineRoom("rm_c", {});
  DefinitionLayer(first, "Units", 40, {kTravellerId});
  DefinitionLayer(second, "units", 70, {});
  SetRooms({first, second, third});
  StartRunFromFirstRoom();
  CInstance* traveller = FindInstanceById(kTravellerId);
  ASSERT_NE(traveller, nullptr);
  EXPECT_EQ(LayerOf(traveller)->name, "Units");
  EXPECT_EQ(traveller->depth, 40.0f);
  EXPECT_TRUE(LayerOf(FindInstanceById(200002))->dynamic) << "a placed instance without an element";

  SwitchRoom(1);
  traveller = FindInstanceById(kTravellerId);
  EXPECT_EQ(LayerOf(traveller)->name, "units") << "found without regard to case";
  EXPECT_EQ(traveller->depth, 70.0f);

  SwitchRoom(2);
  traveller = FindInstanceById(kTravellerId);
  CLayer* made = LayerOf(traveller);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->name, "units");
  EXPECT_EQ(made->depth, 70);
  EXPECT_FALSE(made->dynamic);
}

TEST_F(LayerRoomSwitchTest, ActivationChangesKeepDeactivatedInstancesAtTheTail) {
  CRoom* room = DefineRoom("rm_a", {{kLocal, 200002}, {kLocal, 200003}});
  DefinitionLayer(room, "Units", 0, {200002, 200003});
  SetRooms({room});
  StartRunFromFirstRoom();
  CLayer* layer = LayerOf(FindInstanceById(200002));
  ASSERT_NE(layer, nullptr);
  CInstance* sleeper = static_cast<CLayerInstanceElement*>(layer->head)->instance;
  sleeper->SetDeactivated(true);
  ActivationChangeList.AppendOnce(sleeper);
  ProcessDeferredLists();
  EXPECT_EQ(static_cast<CLayerInstanceElement*>(layer->tail)->instance, sleeper);
  sleeper->SetDeactivated(false);
  ActivationChangeList.AppendOnce(sleeper);
  ProcessDeferredLists();
  EXPECT_EQ(static_cast<CLayerInstanceElement*>(layer->head)->instance, sleeper);
}

}  // namespace
