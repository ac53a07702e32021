// The run commands: the workers behind the built-ins that change rooms,
// restart or end the game. None of them changes room itself: each writes the
// pending room-change code (NewRoomCode) that the frame loop acts on after
// the step.
#pragma once

#include <cstdint>

// The room of the next frame; transition kind back to 0. A room that does
// not exist is the fatal "Unexisting room number: <n>" and stops the run.
void RoomGoto(int32_t roomIndex);
// The current room again.
void RoomRestart();
// The neighbours in the header's room order; before the first or past the
// last room a fatal error stops the run.
void RoomGotoNext();
void RoomGotoPrevious();
// A restart of the whole game after this step.
void GameRestart();
// Runs the game-end scripts of the data file once, then asks for the end of
// the game. Nothing while a restart ordered by the debugger is under way.
void RunGameEndScripts();
// The end of the game (game_end, the error report, a launched game's end):
// unless game-end code is already running, RunGameEndScripts. The two
// arguments are ignored.
void EndGame(int, int);
// True while the game-end scripts run.
bool GameEndScriptsRunning();
// Set while the debugger link restarts the game.
extern bool DebuggerRestartUnderWay;

// Queues a game-flow message ("Game restarted", "Save game", ...) for the
// debugger link, for data files of the layer era whose header leaves
// debugger messages on.
void QueueGameFlowDebugMessage(const char* text);

// The room after and before `roomIndex` in the room order for room_next and
// room_previous: -1 when the room does not exist or has no such neighbour.
int32_t RoomNextOf(int32_t roomIndex);
int32_t RoomPreviousOf(int32_t roomIndex);

// Registers room_goto, room_goto_next, room_goto_previous, room_restart,
// room_next, room_previous, game_end, game_restart and the game_save and
// game_load built-ins.
void RegisterRunCommandFunctions();
