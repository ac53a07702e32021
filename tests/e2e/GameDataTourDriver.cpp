// A test-only runner that loads the game's data file as the runner does and
// tells what it found: on the first step every object with its parent and every
// room in the room order; then it walks
// the room order, two steps per room, printing each room it enters with the
// instances its records made, and ends the game after the last room.
#include <cstdio>

#include "game/GameLink.h"
#include "runtime/Main/Startup.h"
#include "runtime/Object/GameObject.h"
#include "runtime/Room/Room.h"
#include "runtime/Run/FrameLoop.h"
#include "runtime/Run/GameCodeLink.h"
#include "runtime/Run/RunCommands.h"

namespace {

int step = 0;
int printedRoom = -1;

void PrintTables() {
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
    if (step % 2 == 0 && CurrentRoomIndex >= 0) {
      if (NextRoomInOrder(CurrentRoomIndex) < 0) {
        EndGame(0, 0);
      } else {
        RoomGotoNext();
      }
    }
  }
  if (name == "Update" && CurrentRoomIndex != printedRoom && CurrentRoom() != nullptr) {
    printedRoom = CurrentRoomIndex;
    std::printf("entered %d %s placed %zu\n", CurrentRoomIndex, GetRoomName(CurrentRoomIndex),
                CurrentRoom()->createdIds.size());
  }
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  SetGameCodeLinkFiller(FillGameCodeLink);
  SetStepPhaseObserver(OnPhase);
  return RunnerMain(argc, argv);
}
