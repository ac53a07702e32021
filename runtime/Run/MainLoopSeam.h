// What the built-in global variables read of the start-up and the frame
// loop: the game data file's header values, the game speed and frame
// statistics, the pending room change, events run on every instance, the
// save-area and temporary folders and the broken-down current time.
//
// Stand-in until the game data loader and the frame loop arrive: the values
// keep their start-of-run defaults (tests set them directly), a room change
// is only recorded in NewRoomCode, and events run on every instance reach a
// handler that tests install.
#pragma once

#include <cstdint>
#include <ctime>

// Header values (set while the header chunk is read).
extern bool GameDebugOff;            // bit 0 of the header's first word
extern int32_t GameId;
extern const char* GameDisplayName;  // "Made with Tessary: Orbalt" until a header names the game
extern const char* GameProjectName;

// The frames per second of the game-speed record.
double FrameRate_Get();
// Sets the game speed in frames per second and restarts its clock.
void FrameRate_SetFPS(double fps);

// Kept by the frame loop.
struct FrameStatisticsRecord {
  double fps;          // frames of the last second
  double fpsReal;      // the measured frame rate
  int64_t deltaTime;   // microseconds between the last two frames
};
extern FrameStatisticsRecord FrameStatistics;

// Makes `roomIndex` the room of the next frame (NewRoomCode).
void RoomGoto(int32_t roomIndex);
// Runs the event on every live instance of the current room.
void PerformEventAll(int32_t eventType, int32_t eventNumber);
// Test hook: receives every PerformEventAll call; null restores none.
void SetPerformEventAllHandlerForTesting(void (*handler)(int32_t eventType, int32_t eventNumber));

// The save-area folder ("" until the game names it) and the temporary
// folder kept by the file support.
const char* GetSaveDirectory();
const char* TempDirectory();

// The current time broken down as in the C tm record, in local time or UTC as
// date_set_timezone chose.
std::tm CurrentBrokenDownTime();
