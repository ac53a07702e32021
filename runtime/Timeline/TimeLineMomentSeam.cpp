#include "runtime/Timeline/TimeLineMomentSeam.h"

bool TimeLine_GetMoment(int32_t, int32_t, TimeLineMoment&) { return false; }
