// The game-speed record: the frame rate that the frame loop paces the game
// at (data files of major version 2 or more), and the clock of game time
// that motion, animation and skeleton code read. game_set_speed and
// game_get_speed read and write it; the header sets it at load and again at
// every start of the run.
#pragma once

#include <cstdint>

struct GameSpeedRecord {
  uint64_t elapsedMicroseconds;  // summed over ticks while not paused
  int64_t lastTickTime;          // clock microseconds of the last tick (or of the last start)
  bool paused;                   // while set, ticks do not add to the elapsed time
  double framesPerSecond;        // the game speed; not positive: the rate is measured
  int64_t lastDelta;             // microseconds between the last two ticks
};

// Process-wide; main thread only.
extern GameSpeedRecord GameSpeed;

// Frame rate used when the speed is not positive and no delta was measured.
constexpr double kMeasuredFrameRateFallback = 30.0;

// The speed when positive; otherwise 1,000,000 / last delta when that is
// positive; otherwise 30.
double FrameRate_Get();

// Sets the speed and restarts the record's clock: elapsed 0, last tick now,
// delta 0, not paused.
void FrameRate_SetFPS(double fps);

// FrameRate_SetFPS keeping the current speed.
void FrameRate_Restart();

// One tick, once a frame. With a positive speed the tick time advances by
// exactly one frame time (whole microseconds), so the record keeps game time
// even when a frame starts late; otherwise the tick time is the clock.
void FrameRate_Tick();

// The game time passed over unpaused ticks, in microseconds.
uint64_t FrameRate_ElapsedMicroseconds();
