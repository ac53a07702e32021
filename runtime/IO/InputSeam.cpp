#include "runtime/IO/InputSeam.h"

void IO_ClearAll() {}
