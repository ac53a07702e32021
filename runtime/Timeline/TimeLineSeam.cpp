#include "runtime/Timeline/TimeLineSeam.h"

const char* GetTimeLineName(int) { return "<undefined>"; }
