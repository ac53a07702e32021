#include "runtime/Code/RunningCode.h"

const RunningCodeEntry* RunningCode = nullptr;
