#include "runtime/Room/RoomSeam.h"

#include "runtime/Main/RunnerGlobals.h"

void EndGame(int, int) {
  if (NewRoomCode == ROOM_END_GAME) return;
  NewRoomCode = ROOM_END_GAME;
}
