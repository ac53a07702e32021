// The room order of the game (first and last room), as the built-in
// variables room_first and room_last read it.
//
// Stand-in until the room module arrives: the order holds the rooms of the
// resource lists in index order; -1 when the game has no room.
#pragma once

int GetFirstRoom();
int GetLastRoom();
