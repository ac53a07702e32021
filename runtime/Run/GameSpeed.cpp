#include "runtime/Run/GameSpeed.h"

#include "runtime/Platform/Timing.h"

namespace {

constexpr double kMicrosecondsPerSecond = 1'000'000.0;
constexpr double kDefaultGameSpeed = 30.0;

void StartClock(double fps) {
  GameSpeed.elapsedMicroseconds = 0;
  GameSpeed.framesPerSecond = fps;
  // The clock starts now whatever the speed: a measured rate (speed 0) then
  // takes its first delta from this moment, not from the start of the run.
  GameSpeed.lastTickTime = GetTimeMicroseconds();
  GameSpeed.lastDelta = 0;
  GameSpeed.paused = false;
}

}  // namespace

GameSpeedRecord GameSpeed = {0, 0, false, kDefaultGameSpeed, 0};

double FrameRate_Get() {
  if (GameSpeed.framesPerSecond > 0.0) return GameSpeed.framesPerSecond;
  if (GameSpeed.lastDelta > 0) return kMicrosecondsPerSecond / double(GameSpeed.lastDelta);
  return kMeasuredFrameRateFallback;
}

void FrameRate_SetFPS(double fps) { StartClock(fps); }

void FrameRate_Restart() { StartClock(GameSpeed.framesPerSecond); }

void FrameRate_Tick() {
  int64_t tickTime;
  if (GameSpeed.framesPerSecond > 0.0) {
    tickTime = GameSpeed.lastTickTime + int64_t(kMicrosecondsPerSecond / GameSpeed.framesPerSecond);
  } else {
    tickTime = GetTimeMicroseconds();
  }
  GameSpeed.lastDelta = tickTime - GameSpeed.lastTickTime;
  if (!GameSpeed.paused) GameSpeed.elapsedMicroseconds += uint64_t(GameSpeed.lastDelta);
  GameSpeed.lastTickTime = tickTime;
}

uint64_t FrameRate_ElapsedMicroseconds() { return GameSpeed.elapsedMicroseconds; }
