// The relaunch: at the end of a life, start another life in the same process
// with another game data file, either a game launched by the running one
// (kvg_player_run) or, when that game ends, the game it was launched from.
#pragma once

#include <string>

// Asks for `dataFile` to run once the current life has ended; `exitFile`
// (null or "" for none) is the data file to come back to, `saveFolder` (null
// or "" for none) the save area the launched game uses.
void RequestGameLaunch(const char* dataFile, const char* exitFile, const char* saveFolder);
// True while a launch asked for by RequestGameLaunch waits for the life's end.
bool GameLaunchPending();

// Run after the shut-down of every life: sets the next life's command line
// and answers true when another life is to run.
//  - a pending launch: {program, "-game", data file[, "-exit", exit file]};
//    launched-game mode on; the save area becomes the requested one;
//  - otherwise an exit file: {program, "-game", exit file}; launched-game
//    mode off; the save area and the game name are forgotten;
//  - otherwise false: the process ends.
bool RelaunchRunner();
// Forgets a pending launch (tests, process start).
void ClearGameLaunch();
