// The lives of the runner: the process entry, the first initialisation, the
// staged start-up, the prepare sequence, the shut-down and the per-life reset.
//
// One life: InitRunner -> StartRunner (its last stage, "Do The Work", loads
// the game data file, prepares the game and starts it) -> frame loop -> game
// end -> ShutdownInputAndSound -> ShutdownRunner -> relaunch decision ->
// FreeRunState. A relaunch into another data file repeats the cycle in the
// same process.
#pragma once

#include <cstdint>

// The process entry: runs lives until no relaunch is pending and answers the
// exit code. argv[0] is the program; the rest is the command line.
int RunnerMain(int argc, char** argv);

// First initialisation of a life; true (its steps cannot fail).
bool InitRunner();
// The staged start-up; every stage logs its name first on StartupConsole.
// Sets GameStarted (RunnerGlobals.h) only when every stage succeeded; a game
// that cannot start sets the exit code 1 (FailGameStart).
void StartRunner();
// The "Do The Work" stage: full chunk pass, prepare sequence, Run_Start.
// False, with the reason reported, when the game cannot start.
bool DoTheWork();
// The prepare sequence: extensions, constants, scripts, time lines, objects,
// rooms, sounds. The first step that fails shows its message once and ends
// the sequence with false.
bool PrepareGame();
// Input shut-down and the release of the older sound hardware, run after the
// game end and before ShutdownRunner.
void ShutdownInputAndSound();
// Finalises the modules of a life in their fixed order.
void ShutdownRunner();
// When the game data file of this life was read: seconds since 1970, 0
// before.
int64_t GameStartTime();
// Run state to its defaults (process start and the start of each life).
void ResetRunState();
// Releases the per-life texts and the global instance; defaults again.
void FreeRunState();
