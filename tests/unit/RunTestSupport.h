// A running game for the tests of the frame loop and the room changes:
// objects with logging handlers (tests/unit/EventTestSupport.h), rooms
// defined in code with placed instances and creation codes, and the run's
// state put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "runtime/Code/CCode.h"
#include "runtime/Object/GameObject.h"
#include "runtime/Room/Room.h"
#include "runtime/Run/FrameLoop.h"
#include "tests/unit/EventTestSupport.h"

namespace runtest {

// A placed instance of a room definition; the codes name handlers of the
// logging table (-1 for none).
struct Placement {
  int32_t object;
  int32_t id;
  int creationHandler = -1;
  int preCreateHandler = -1;
  float x = 0.0f;
};

class RunFixture : public eventtest::ObjectFixture {
 protected:
  void SetUp() override {
    ObjectFixture::SetUp();
    HeadlessMode = false;  // a headless run would end after a room creation code
    ResetRun();
  }
  void TearDown() override {
    ResetRun();
    FreeCodeTable();
    ObjectFixture::TearDown();
  }

  void ResetRun() {
    RunningRooms_Free();
    CarriedInstances_Free();
    Room_FreeAll();
    FreeObjectEventLists();
    ActivationChangeList.Clear();
    ChangedObjectList.Clear();
    DepthChangeList.Clear();
    DestroyedCount = 0;
    SetLastInstanceId(200000);
    NewRoomCode = ROOM_NONE;
    RunnerRunning = false;
    Step = StepState();
  }

  // A room definition with the placed instances (owned by the table once
  // SetRooms runs).
  CRoom* DefineRoom(const char* name, std::initializer_list<Placement> placements, int creationHandler = -1) {
    CRoom* room = new CRoom();
    room->name = name;
    for (const Placement& placement : placements) {
      RoomInstanceRecord record;
      record.objectIndex = placement.object;
      record.id = placement.id;
      record.x = int32_t(placement.x);
      record.creationCode = placement.creationHandler >= 0 ? AddCode(placement.creationHandler, 0) : -1;
      record.preCreateCode = placement.preCreateHandler >= 0 ? AddCode(placement.preCreateHandler, 0) : -1;
      room->instanceRecords.push_back(record);
    }
    if (creationHandler >= 0) {
      room->creationCode = new CCode(creationHandler, 0);
      room->ownsCreationCode = true;
    }
    return room;
  }

  // The rooms in index and room order.
  void SetRooms(std::vector<CRoom*> rooms) {
    std::vector<int32_t> order;
    for (size_t i = 0; i < rooms.size(); ++i) order.push_back(int32_t(i));
    Room_SetRoomTable(std::move(rooms), std::move(order));
  }

  // The handler calls logged since the last clear, as (handler, self) pairs.
  static std::vector<std::pair<int, CInstance*>> Calls() {
    std::vector<std::pair<int, CInstance*>> calls;
    for (const eventtest::HandlerCall& call : eventtest::Log()) calls.emplace_back(call.handler, call.self);
    return calls;
  }
};

}  // namespace runtest
