// A test-only runner that loads the game's data file as the runner does and
// tells what it found: on the first step every object with its parent and every
// room in the room order; then it walks
// the room order, two steps per room, printing each room it enters with the
// instances its records made, and ends the game after the last room.
#include <cstdio>

#include "runtime/Object/GameObject.h"
#include "runtime/Room/Room.h"
#include "runtime/Run/RunCommands.h"
#include "tests/e2e/DriverSupport.h"

namespace {

int step = 0;
int printedRoom = -1;
// The room the tour asked for last: the game's own room changes (the
// controller leaves the start-up room after ten steps) are not the tour's
// and are neither printed nor followed.
int tourRoom = -1;

void PrintTables() {
  // A log line of the runtime may still be open (no line end yet).
  std::printf("\n");
  for (int32_t index = 0; index < ObjectCount(); ++index) {
    const CGameObject* object = FindObjectByIndex(index);
    if (object != nullptr) std::printf("object %d %s parent %d\n", index, GetObjectName(index), object->parentIndex);
  }
  for (int room = GetFirstRoom(); room >= 0; room = NextRoomInOrder(room)) {
    std::printf("order %d %s\n", room, GetRoomName(room));
  }
}

void OnPhase(const char* phase) {
  const std::string name = phase;
  if (name == "Garbage Collector") {
    if (++step == 1) PrintTables();
    // Every second step moves on, so each room runs a whole step first.
    if (tourRoom < 0) tourRoom = GetFirstRoom();
    if (step % 2 == 0 && CurrentRoomIndex >= 0) {
      tourRoom = NextRoomInOrder(tourRoom);
      if (tourRoom < 0) {
        EndGame(0, 0);
      } else {
        RoomGoto(tourRoom);
      }
    }
  }
  if (name == "Update" && CurrentRoomIndex != printedRoom && CurrentRoom() != nullptr &&
      (tourRoom < 0 || CurrentRoomIndex == tourRoom)) {
    printedRoom = CurrentRoomIndex;
    std::printf("entered %d %s placed %zu\n", CurrentRoomIndex, GetRoomName(CurrentRoomIndex),
                CurrentRoom()->createdIds.size());
  }
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) { return driver::RunWithPhaseWatcher(argc, argv, OnPhase); }
