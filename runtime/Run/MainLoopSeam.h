// What the built-in global variables read of the start-up and the frame
// loop: the game data file's header values, the frame statistics, the
// save-area and temporary folders. The game speed lives in runtime/Run/GameSpeed.h, the
// broken-down current time in runtime/Function/Function_DateTime.h.
//
// Stand-in until the game data loader and the frame loop arrive: the values
// keep their start-of-run defaults (tests set them directly). Room changes
// are the run commands' (runtime/Run/RunCommands.h). Events run on every instance are the
// dispatcher's (runtime/Object/EventDispatch.h).
#pragma once

#include <cstdint>

// Header values (set while the header chunk is read).
extern bool GameDebugOff;            // bit 0 of the header's first word
extern int32_t GameId;
extern const char* GameDisplayName;  // "Made with Tessary: Orbalt" until a header names the game
extern const char* GameProjectName;

// Kept by the frame loop.
struct FrameStatisticsRecord {
  double fps;          // frames of the last second
  double fpsReal;      // the measured frame rate
  int64_t deltaTime;   // microseconds between the last two frames
};
extern FrameStatisticsRecord FrameStatistics;


// The save-area folder ("" until the game names it) and the temporary
// folder kept by the file support.
const char* GetSaveDirectory();
const char* TempDirectory();

