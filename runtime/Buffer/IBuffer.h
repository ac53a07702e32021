// The data buffer as other modules include it; the buffer module proper is
// runtime/Buffer/Buffer.h.
#pragma once

#include "runtime/Buffer/Buffer.h"
