// The clock of the audio system: the runtime's microsecond clock, or, for
// tests that render on the offline device, a virtual clock that moves only
// when the offline device renders or the test advances it. Fades, the
// per-step audio time and the mixer's delayed starts all read it.
#pragma once

#include <cstdint>

int64_t AudioClock_Now();
// Switches to the virtual clock starting at `now` (on) or back to the
// runtime clock (off).
void AudioClock_UseVirtual(bool on, int64_t now = 1);
void AudioClock_Advance(int64_t microseconds);
bool AudioClock_IsVirtual();
