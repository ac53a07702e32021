// The end of the game as the error report and the runner globals ask for
// it. Stand-in until the run commands arrive.
#pragma once

// Ends the game, unless it is already ending: the game-end scripts run once
// (when the run commands exist) and NewRoomCode becomes ROOM_END_GAME.
// The error report calls it as EndGame(0, 0).
void EndGame(int, int);
