#include "runtime/Run/FrameLoopSeam.h"

// Every entry does nothing until its module arrives.

bool Window_IsActive() { return true; }
void Debug_NetworkUpdate() {}
void Debug_QueueMessage(int32_t, const char*) {}
bool Debug_GamePaused() { return false; }
