#include "runtime/Object/BuiltinAccessorSeam.h"

KVObjectBase* NewBuiltinVariableAccessorPair(int32_t) { return nullptr; }
