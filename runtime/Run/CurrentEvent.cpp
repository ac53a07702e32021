#include "runtime/Run/CurrentEvent.h"

EventRecord CurrentEvent = {0, 0, 0, 0};
StackTraceFrame** GameStackTraceHead = nullptr;
