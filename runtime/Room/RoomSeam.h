// Room state that other modules read, and the end of the game. Stand-in until
// the room module arrives.
#pragma once

// The index of the current room, -1 before the first room starts.
extern int CurrentRoomIndex;

// Ends the game, unless it is already ending: the game-end scripts run once
// (when the room module exists) and NewRoomCode becomes ROOM_END_GAME.
// The error report calls it as EndGame(0, 0).
void EndGame(int, int);
