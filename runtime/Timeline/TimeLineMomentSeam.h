// The moments of time lines, as the event dispatcher runs them.
//
// Stand-in until the time-line module arrives: no time line has moments.
#pragma once

#include <cstdint>

struct TimeLineMoment {
  int32_t time = 0;
  // A CEvent pointer, or a script index shifted left by one with bit 0 set;
  // 0 when the moment has no action.
  uintptr_t action = 0;
};

// Moment number `moment` (its place in the time line's sorted list) of the
// time line `timeLine`; false when either does not exist.
bool TimeLine_GetMoment(int32_t timeLine, int32_t moment, TimeLineMoment& found);
