// Touch gestures: the presses and movements of the ten mouse and touch
// devices (a device touches while its button 1 is down) turned into tap,
// double tap, drag, flick, pinch and rotate events. The pass runs once per
// step at the start of the mouse event pass, for layer-era games only.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

void Gesture_Process();
// The pass at a given time (microseconds); Gesture_Process reads the clock.
void Gesture_ProcessAt(int64_t now);
// The events the last pass queued, as (gesture subtype, ds_map index); they
// live until the next pass.
std::vector<std::pair<int32_t, int32_t>> Gesture_QueuedEvents();
// Every gesture, touch and queued event deleted (shut-down, tests).
void Gesture_Shutdown();
