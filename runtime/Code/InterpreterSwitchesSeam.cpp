#include "runtime/Code/InterpreterSwitchesSeam.h"

bool VMBadRefsIgnored = false;
