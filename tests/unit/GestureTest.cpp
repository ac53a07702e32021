// Touch gestures with an injected clock: taps, double taps, drags and
// flicks of one finger, pinches and rotations of two, at 96 pixels an inch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "runtime/DataStructures/DsMap.h"
#include "runtime/IO/Gesture.h"
#include "runtime/IO/Input.h"
#include "runtime/Run/EventMaps.h"
#include "runtime/Run/GameHeader.h"
#include "runtime/Sprite/Sprite.h"
#include "tests/unit/RunTestSupport.h"

namespace {

constexpr int64_t kStep = 1000000 / 60;  // one step at 60 steps a second

enum : int32_t {
  kTap = 0, kDoubleTap, kDragStart, kDragging, kDragEnd, kFlick,
  kPinchStart, kPinchIn, kPinchOut, kPinchEnd, kRotateStart, kRotating, kRotateEnd,
};

double MapNumber(int32_t map, const char* key) {
  CDS_Map* found = FindDsMap(map);
  if (found == nullptr) return NAN;
  ScriptValue name = MakeUndefinedValue();
  AssignValueString(name, key);
  const MapEntry* entry = found->Find(name);
  FreeValue(name);
  return entry != nullptr ? entry->value.real : NAN;
}

class GestureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedMajor_ = GameHeader.majorVersion;
    GameHeader.majorVersion = 2;
    IO_ClearAll();
    for (int32_t d = 0; d < INPUT_MOUSE_DEVICE_COUNT; ++d) Touch(d, false, 0, 0);
  }
  void TearDown() override {
    Gesture_Shutdown();
    for (int32_t d = 0; d < INPUT_MOUSE_DEVICE_COUNT; ++d) Touch(d, false, 0, 0);
    GameHeader.majorVersion = savedMajor_;
  }
  static void Touch(int32_t device, bool down, int32_t x, int32_t y) {
    Input.mouseDown[device * INPUT_MOUSE_BUTTONS] = down ? 1 : 0;
    IO_SetDevicePosition(device, x, y);
  }
  // One pass; answers the subtypes it queued.
  std::vector<int32_t> Pass() {
    now_ += kStep;
    Gesture_ProcessAt(now_);
    std::vector<int32_t> types;
    last_ = Gesture_QueuedEvents();
    for (const auto& event : last_) types.push_back(event.first);
    return types;
  }
  // The map of the last pass's event of that subtype.
  int32_t MapOf(int32_t type) const {
    for (const auto& event : last_) {
      if (event.first == type) return event.second;
    }
    return -1;
  }

  int64_t now_ = 1000000;
  int32_t savedMajor_ = 0;
  std::vector<std::pair<int32_t, int32_t>> last_;
};

using Types = std::vector<int32_t>;

TEST_F(GestureTest, QuickPressAndReleaseIsOneTap) {
  Touch(0, true, 100, 100);
  EXPECT_EQ(Pass(), Types{});
  Touch(0, false, 100, 100);
  EXPECT_EQ(Pass(), Types{kTap});
  EXPECT_EQ(MapNumber(MapOf(kTap), "tapcount"), 1.0);
  EXPECT_EQ(MapNumber(MapOf(kTap), "rawposX"), 100.0);
  EXPECT_EQ(MapNumber(MapOf(kTap), "touch"), 0.0);
  // No double tap follows once the double-tap time has passed.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Pass(), Types{});
}

TEST_F(GestureTest, SecondTapCloseByIsADoubleTap) {
  Touch(0, true, 100, 100);
  Pass();
  Touch(0, false, 100, 100);
  EXPECT_EQ(Pass(), Types{kTap});
  Touch(0, true, 103, 102);  // within 0.1 inch and 0.1 s
  EXPECT_EQ(Pass(), Types{});
  Touch(0, false, 103, 102);
  EXPECT_EQ(Pass(), (Types{kTap, kDoubleTap}));
  EXPECT_EQ(MapNumber(MapOf(kTap), "tapcount"), 2.0);
}

TEST_F(GestureTest, HoldingStillStartsADragThatWaitsForMovement) {
  Touch(0, true, 50, 60);
  Pass();
  Types types;
  for (int i = 0; i < 12 && types.empty(); ++i) types = Pass();  // past 0.16 s
  EXPECT_EQ(types, Types{kDragStart});
  EXPECT_EQ(MapNumber(MapOf(kDragStart), "rawposX"), 50.0);
  EXPECT_EQ(MapNumber(MapOf(kDragStart), "rawstartposY"), 60.0);
  EXPECT_EQ(Pass(), Types{}) << "no dragging while the finger stays still";
  Touch(0, true, 58, 60);
  EXPECT_EQ(Pass(), Types{kDragging});
  EXPECT_EQ(MapNumber(MapOf(kDragging), "rawdiffX"), 8.0);
}

TEST_F(GestureTest, ReleasingAFastDragIsAFlick) {
  struct Case {
    int32_t pixelsPerStep;
    bool flick;
  };
  for (const Case c : {Case{5, true}, Case{1, false}}) {
    Gesture_Shutdown();
    int32_t x = 10;
    Touch(0, true, x, 10);
    Pass();
    for (int i = 0; i < 12; ++i) Pass();  // becomes a drag
    for (int i = 0; i < 3; ++i) {
      x += c.pixelsPerStep;
      Touch(0, true, x, 10);
      Pass();
    }
    Touch(0, false, x, 10);
    const Types types = Pass();
    // 5 pixels in 1/60 s at 96 DPI: 3.125 inches a second; 1 pixel: 0.625.
    EXPECT_EQ(types, c.flick ? (Types{kDragEnd, kFlick}) : (Types{kDragEnd})) << c.pixelsPerStep;
    EXPECT_EQ(MapNumber(MapOf(kDragEnd), "isflick"), c.flick ? 1.0 : 0.0);
    Pass();
  }
}

TEST_F(GestureTest, FingersMovingApartPinchOut) {
  Touch(1, true, 100, 100);
  Touch(2, true, 200, 100);
  Pass();
  Types seen;
  for (int i = 1; i <= 6; ++i) {
    Touch(1, true, 100 - 4 * i, 100);
    Touch(2, true, 200 + 4 * i, 100);
    for (int32_t type : Pass()) seen.push_back(type);
  }
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front(), kPinchStart);
  EXPECT_NE(std::find(seen.begin(), seen.end(), kPinchOut), seen.end());
  Touch(1, true, 70, 100);
  Touch(2, true, 230, 100);
  const Types out = Pass();
  ASSERT_NE(std::find(out.begin(), out.end(), kPinchOut), out.end());
  EXPECT_GT(MapNumber(MapOf(kPinchOut), "relativescale"), 1.0);
  EXPECT_EQ(MapNumber(MapOf(kPinchOut), "rawmidpointX"), 150.0);
  Touch(1, false, 70, 100);
  const Types end = Pass();
  EXPECT_NE(std::find(end.begin(), end.end(), kPinchEnd), end.end());
  EXPECT_EQ(MapNumber(MapOf(kPinchEnd), "relativescale"), 1.0);
}

TEST_F(GestureTest, RotationThroughZeroGivesSmallAngles) {
  // Two fingers 100 pixels apart turning about their midpoint, the line
  // passing through the angle 0 (pointing straight down the screen).
  auto place = [](float degrees) {
    const float r = degrees / 57.29578f;
    const int32_t dx = int32_t(std::lround(50.0f * std::sin(r)));
    const int32_t dy = int32_t(std::lround(50.0f * std::cos(r)));
    Touch(3, true, 300 - dx, 300 - dy);
    Touch(4, true, 300 + dx, 300 + dy);
  };
  for (float sign : {1.0f, -1.0f}) {
    Gesture_Shutdown();
    float angle = 20.0f * sign;
    place(angle);
    Pass();
    std::vector<double> relative;
    for (int i = 0; i < 20; ++i) {
      angle -= 2.0f * sign;
      place(angle);
      Pass();
      if (const int32_t map = MapOf(kRotating); map >= 0) relative.push_back(MapNumber(map, "relativeangle"));
    }
    ASSERT_FALSE(relative.empty()) << sign;
    for (double r : relative) EXPECT_LT(std::fabs(r), 10.0) << sign;
    Touch(3, false, 0, 0);
    Touch(4, false, 0, 0);
    Pass();
    Pass();
  }
}

TEST_F(GestureTest, OlderGamesHaveNoGestures) {
  GameHeader.majorVersion = 1;
  Touch(0, true, 100, 100);
  EXPECT_EQ(Pass(), Types{});
  Touch(0, false, 100, 100);
  EXPECT_EQ(Pass(), Types{});
}

// The events reach the instances under the gesture, and the global form
// every listening instance; event_data holds the event's map meanwhile.
class GestureDispatchTest : public runtest::RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    GameHeader.majorVersion = 2;
    box_.width = box_.height = 10;
    box_.number = 1;
    box_.bbox_right = box_.bbox_bottom = 9;
    box_.precise = false;
    AddSprite(0, &box_);
    CGameObject& target = MakeObject(0, "ob_target");
    target.spriteIndex = 0;
    eventtest::AddHandler(target, ev_gesture, kTap, kLocalTap);
    eventtest::AddHandler(target, ev_gesture, 64 + kTap, kGlobalTap);
    eventtest::Actions()[kLocalTap] = [this](CInstance*, CInstance*) { dataDuringEvent_ = EventDataMapId; };
    CRoom* room = DefineRoom("rm_touch", {{0, 100001, -1, -1, 0.0f}, {0, 100002, -1, -1, 200.0f}});
    room->width = 640;
    room->height = 480;
    SetRooms({room});
    StartRunFromFirstRoom();
    IO_ClearAll();
    eventtest::Log().clear();
  }
  void TearDown() override {
    Gesture_Shutdown();
    Input.mouseDown[0] = 0;
    RunFixture::TearDown();
    ClearSprites();
    GameHeader.majorVersion = 0;
  }
  enum : int { kLocalTap = 1, kGlobalTap = 2 };
  CSprite box_;
  int32_t dataDuringEvent_ = -2;
};

TEST_F(GestureDispatchTest, TapReachesTheInstanceUnderItAndEveryGlobalListener) {
  int64_t now = 1000000;
  Input.mouseDown[0] = 1;
  IO_SetDevicePosition(0, 205, 5);  // over the second instance
  Gesture_ProcessAt(now += 16000);
  Input.mouseDown[0] = 0;
  Gesture_ProcessAt(now += 16000);
  std::vector<std::pair<int, int32_t>> calls;
  for (const eventtest::HandlerCall& call : eventtest::Log()) calls.emplace_back(call.handler, call.self->id);
  const std::vector<std::pair<int, int32_t>> expected = {
      {kLocalTap, 100002}, {kGlobalTap, 100001}, {kGlobalTap, 100002}};
  EXPECT_EQ(calls, expected);
  ASSERT_EQ(Gesture_QueuedEvents().size(), 1u);
  EXPECT_EQ(dataDuringEvent_, Gesture_QueuedEvents()[0].second);
  EXPECT_EQ(EventDataMapId, -1);
}

}  // namespace
