// Room start, end and switch: the order of events when a room is entered
// at game start, persistent instances carried to the next room, persistent
// rooms kept between visits, the game end, and the room changes the frame
// acts on (switch, end, restart).
#include <gtest/gtest.h>

#include <vector>

#include "runtime/Room/Room.h"
#include "runtime/Run/FrameLoop.h"
#include "tests/unit/RunTestSupport.h"

namespace {

using eventtest::AddHandler;
using eventtest::Actions;
using eventtest::LoggedHandlers;
using runtest::Placement;

// Handler numbers of the logging table.
enum Handler : int {
  kPreCreateEvent = 1,
  kCreateEvent = 2,
  kGameStart = 3,
  kRoomStart = 4,
  kRoomEnd = 5,
  kGameEnd = 6,
  kCleanUp = 7,
  kPreCreateCode = 8,
  kCreationCode = 9,
  kRoomCreationCode = 10,
  kStep = 11,
};

constexpr int32_t kMover = 0;      // not persistent
constexpr int32_t kTraveller = 1;  // persistent

class RoomSwitchTest : public runtest::RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    FramePacing.frameWaiting = false;  // frames run without waiting for their slot
    CGameObject& mover = MakeObject(kMover, "ob_mover");
    CGameObject& traveller = MakeObject(kTraveller, "ob_traveller");
    traveller.flags |= OBJECT_PERSISTENT;
    for (CGameObject* object : {&mover, &traveller}) {
      AddHandler(*object, ev_pre_create, 0, kPreCreateEvent);
      AddHandler(*object, ev_create, 0, kCreateEvent);
      AddHandler(*object, ev_other, ev_game_start, kGameStart);
      AddHandler(*object, ev_other, ev_room_start, kRoomStart);
      AddHandler(*object, ev_other, ev_room_end, kRoomEnd);
      AddHandler(*object, ev_other, ev_game_end, kGameEnd);
      AddHandler(*object, ev_cleanup, 0, kCleanUp);
      AddHandler(*object, ev_step, ev_step_normal, kStep);
    }
    // Every handler also notes the id of its instance (instances are freed
    // on the way, so their addresses may come back for new ones).
    ids_.clear();
    for (int handler = kPreCreateEvent; handler <= kStep; ++handler) {
      Actions()[handler] = [handler](CInstance* self, CInstance*) { ids_.emplace_back(handler, self->id); };
    }
    NewDataFormat = true;  // the layer era: a room's destruction cleans its instances up
  }
  void TearDown() override {
    NewDataFormat = false;
    FramePacing.frameWaiting = true;
    RunFixture::TearDown();
  }

  // The handlers logged for the instance with that id.
  static std::vector<int> HandlersOf(int32_t id) {
    std::vector<int> handlers;
    for (const auto& [handler, logged] : ids_) {
      if (logged == id) handlers.push_back(handler);
    }
    return handlers;
  }
  static void ClearLogs() {
    eventtest::Log().clear();
    ids_.clear();
  }

  static inline std::vector<std::pair<int, int32_t>> ids_;
};

TEST_F(RoomSwitchTest, EntersTheFirstRoomWithEveryEventInItsPlace) {
  SetRooms({DefineRoom("rm_first",
                       {{kMover, 100001, kCreationCode, kPreCreateCode}, {kMover, 100002, kCreationCode, -1}},
                       kRoomCreationCode)});
  StartRunFromFirstRoom();
  CInstance* first = FindInstanceById(100001);
  CInstance* second = FindInstanceById(100002);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  const std::vector<std::pair<int, CInstance*>> expected = {
      {kPreCreateEvent, first},  {kPreCreateCode, first}, {kCreateEvent, first}, {kCreationCode, first},
      {kPreCreateEvent, second}, {kCreateEvent, second},  {kCreationCode, second},
      {kGameStart, first},       {kGameStart, second},
  };
  std::vector<std::pair<int, CInstance*>> calls = Calls();
  ASSERT_EQ(calls.size(), expected.size() + 3);
  EXPECT_EQ(std::vector(calls.begin(), calls.begin() + long(expected.size())), expected);
  EXPECT_EQ(calls[expected.size()].first, kRoomCreationCode);  // self: a scratch instance
  EXPECT_EQ(eventtest::Log()[expected.size()].type, EVENT_ROOM_CREATION_CODE);
  EXPECT_EQ(calls[expected.size() + 1], std::pair(int(kRoomStart), first));
  EXPECT_EQ(calls[expected.size() + 2], std::pair(int(kRoomStart), second));
  EXPECT_EQ(CurrentRoomIndex, 0);
}

TEST_F(RoomSwitchTest, CarriesPersistentInstancesAndLeavesTheOthers) {
  SetRooms({DefineRoom("rm_a", {{kMover, 100001}, {kTraveller, 100002}}), DefineRoom("rm_b", {{kMover, 100003}})});
  StartRunFromFirstRoom();
  FindInstanceById(100002)->SetPosition(42.0f, 7.0f);
  ClearLogs();

  SwitchRoom(1);
  EXPECT_EQ(CurrentRoomIndex, 1);
  EXPECT_EQ(HandlersOf(100001), (std::vector<int>{kRoomEnd, kCleanUp}));  // the room's destruction cleans up
  EXPECT_EQ(FindInstanceById(100001), nullptr);
  CInstance* traveller = FindInstanceById(100002);
  ASSERT_NE(traveller, nullptr);
  EXPECT_FLOAT_EQ(traveller->x, 42.0f);
  EXPECT_EQ(HandlersOf(100002), (std::vector<int>{kRoomEnd, kRoomStart}));  // no create again
  EXPECT_EQ(CurrentRoom()->activeInstances.count, 2);
  EXPECT_EQ(FindObjectByIndex(kTraveller)->ownInstances.count, 1);
}

TEST_F(RoomSwitchTest, AnArrivingInstanceTakesThePlaceOfOneWithItsId) {
  SetRooms({DefineRoom("rm_a", {{kTraveller, 100002}}), DefineRoom("rm_b", {{kTraveller, 100002, kCreationCode}})});
  StartRunFromFirstRoom();
  FindInstanceById(100002)->SetPosition(42.0f, 0.0f);
  ClearLogs();

  SwitchRoom(1);
  EXPECT_EQ(CurrentRoom()->activeInstances.count, 1);
  CInstance* traveller = FindInstanceById(100002);
  EXPECT_FLOAT_EQ(traveller->x, 42.0f);
  // Neither the create event nor the placed instance's creation code runs.
  EXPECT_EQ(HandlersOf(100002), (std::vector<int>{kRoomEnd, kRoomStart}));
}

TEST_F(RoomSwitchTest, APersistentRoomKeepsItsInstancesBetweenVisits) {
  CRoom* kept = DefineRoom("rm_kept", {{kMover, 100001}});
  kept->persistent = true;
  SetRooms({kept, DefineRoom("rm_other", {})});
  StartRunFromFirstRoom();
  CInstance* mover = FindInstanceById(100001);
  mover->SetPosition(13.0f, 0.0f);

  SwitchRoom(1);
  EXPECT_EQ(FindInstanceById(100001), nullptr);  // out of reach while away
  EXPECT_EQ(FindObjectByIndex(kMover)->ownInstances.count, 0);
  ClearLogs();

  SwitchRoom(0);
  EXPECT_EQ(FindInstanceById(100001), mover);
  EXPECT_FLOAT_EQ(mover->x, 13.0f);
  EXPECT_EQ(HandlersOf(100001), (std::vector<int>{kRoomStart}));
  EXPECT_EQ(FindObjectByIndex(kMover)->ownInstances.count, 1);
}

TEST_F(RoomSwitchTest, TheGameEndsWithRoomEndThenCleanUpThenGameEnd) {
  SetRooms({DefineRoom("rm_a", {{kMover, 100001}, {kTraveller, 100002}})});
  StartRunFromFirstRoom();
  CInstance* mover = FindInstanceById(100001);
  CInstance* traveller = FindInstanceById(100002);
  eventtest::Log().clear();

  FinishGame();
  const std::vector<std::pair<int, CInstance*>> expected = {
      {kRoomEnd, mover}, {kRoomEnd, traveller}, {kCleanUp, traveller}, {kGameEnd, mover}, {kGameEnd, traveller},
  };
  std::vector<std::pair<int, CInstance*>> calls = Calls();
  ASSERT_GE(calls.size(), expected.size());
  EXPECT_EQ(std::vector(calls.begin(), calls.begin() + long(expected.size())), expected);
  EXPECT_EQ(CurrentRoom(), nullptr);
}

TEST_F(RoomSwitchTest, ARoomChangeAskedForInTheFirstRoomHappensBeforeTheFirstFrame) {
  SetRooms({DefineRoom("rm_a", {{kMover, 100001}}), DefineRoom("rm_b", {{kMover, 100002}})});
  Actions()[kCreateEvent] = [](CInstance* self, CInstance*) {
    if (self->id == 100001) NewRoomCode = 1;
  };
  StartRunFromFirstRoom();
  EXPECT_EQ(CurrentRoomIndex, 1);
  EXPECT_EQ(PreviousRoomIndex, 0);
  EXPECT_NE(FindInstanceById(100002), nullptr);
  EXPECT_EQ(NewRoomCode, ROOM_NONE);
}

TEST_F(RoomSwitchTest, TheFrameActsOnTheRoomChangeItsStepAskedFor) {
  SetRooms({DefineRoom("rm_a", {{kMover, 100001}}), DefineRoom("rm_b", {{kMover, 100002}})});
  Run_Start();
  ASSERT_EQ(RunnerRunningState(), 1);

  Actions()[kStep] = [](CInstance*, CInstance*) { NewRoomCode = 1; };
  RunFrame();
  EXPECT_EQ(CurrentRoomIndex, 1);

  // Restart: the game end, then the first room with game start again.
  Actions()[kStep] = [](CInstance*, CInstance*) { NewRoomCode = ROOM_RESTART; };
  eventtest::Log().clear();
  RunFrame();
  EXPECT_EQ(CurrentRoomIndex, 0);
  std::vector<int> handlers = LoggedHandlers();
  const auto gameEnd = std::find(handlers.begin(), handlers.end(), int(kGameEnd));
  const auto gameStart = std::find(handlers.begin(), handlers.end(), int(kGameStart));
  EXPECT_TRUE(gameEnd != handlers.end() && gameStart != handlers.end() && gameEnd < gameStart);
  EXPECT_EQ(RunnerRunningState(), 1);

  Actions()[kStep] = [](CInstance*, CInstance*) { NewRoomCode = ROOM_END_GAME; };
  RunFrame();
  EXPECT_EQ(RunnerRunningState(), 0);
}

TEST_F(RoomSwitchTest, AGameWithoutARoomEndsAfterItsFirstFrame) {
  Run_Start();
  EXPECT_EQ(CurrentRoom(), nullptr);
  EXPECT_EQ(RunnerRunningState(), 1);
  RunFrame();
  EXPECT_EQ(RunnerRunningState(), 0);
  FinishGame();
}

TEST_F(RoomSwitchTest, ASwitchToARoomThatDoesNotExistStopsTheRun) {
  SetRooms({DefineRoom("rm_a", {{kMover, 100001}})});
  StartRunFromFirstRoom();
  SwitchRoom(7);
  EXPECT_EQ(NewRoomCode, ROOM_STOP_RUN);
  EXPECT_EQ(CurrentRoomIndex, 0);
}

}  // namespace
