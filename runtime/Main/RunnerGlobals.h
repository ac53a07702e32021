// Process-wide switches and state of the runner that the foundation modules
// read: set by the command line and the game data file, read everywhere.
#pragma once

#include <cstdint>

extern bool HeadlessMode;      // "-headless": no message boxes or dialogs
extern bool DisplayErrors;     // cleared by "-noerrors"
extern bool EveryErrorAborts;  // game option: every reported error is fatal
extern bool NewDataFormat;     // data file of generation 2 or later
extern bool GameChangeActive;  // launched-game mode: a game started by another game runs
extern bool GameStarted;       // the game data is loaded and the game runs
extern int ExitCode;           // returned by the process entry
extern int SleepMargin;        // milliseconds the frame timer leaves for spinning

// The pending room change read at the end of a frame.
enum : int {
  ROOM_NONE = -1,
  ROOM_END_GAME = -100,
  ROOM_RESTART = -200,
  ROOM_LOAD = -300,
  ROOM_STOP_RUN = -400,
};
extern int NewRoomCode;

// Removes and dispatches every pending window message; main thread only.
void ProcessMessages();
// Asks the frame loop to stop after the current frame.
void send_WM_QUIT();
// True once send_WM_QUIT has been called (read by the frame loop).
bool QuitRequested();
// Forgets the quit request (the end of a life, before a relaunch).
void ClearQuitRequest();
// Marks the calling thread as the runner's main thread.
void SetMainThread();
bool IsMainThread();

// Ends the process with the exit code after flushing every log stream, so
// that the last lines of a headless run reach their files and pipes.
[[noreturn]] void ExitRunnerProcess(int code);
// The game cannot start (no data file, a damaged one, an unknown function
// or variable in it): in launched-game mode the launched game ends (the life
// then ends and the launching game comes back); otherwise the exit code
// becomes 1. Either way the caller reports failure and the life ends
// without running the game.
void FailGameStart();
