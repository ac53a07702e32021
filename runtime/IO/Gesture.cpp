#include "runtime/IO/Gesture.h"

void Gesture_Process() {}
void Gesture_Shutdown() {}
