// Touch gestures: the presses and movements of the ten mouse and touch
// devices (a device touches while its button 1 is down) turned into tap,
// double tap, drag, flick, pinch and rotate events. The pass runs once per
// step at the start of the mouse event pass, for layer-era games only.
#pragma once

#include <cstdint>

void Gesture_Process();
// Every gesture, touch and queued event deleted (shut-down, tests).
void Gesture_Shutdown();
