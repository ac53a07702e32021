// What the graphics device reports it supports, as the display variables
// read it.
//
// Stand-in until the graphics device arrives: the display set-up will fill
// the multisample bits; until then none are supported.
#pragma once

#include <cstdint>

// The supported multisample counts among 2, 4, 8 and 16, each its own bit.
extern uint32_t DisplaySupportedMultisampleBits;
