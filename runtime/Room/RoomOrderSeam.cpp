#include "runtime/Room/RoomOrderSeam.h"

#include "runtime/Code/ResourceSeam.h"

int GetFirstRoom() { return GetRoomCount() > 0 ? 0 : -1; }

int GetLastRoom() { return GetRoomCount() - 1; }
