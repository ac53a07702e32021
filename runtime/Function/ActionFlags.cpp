#include "runtime/Function/ActionFlags.h"

bool ActionRelativeFlag = false;
