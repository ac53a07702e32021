#include "runtime/Variable/GlobalVariablesSeam.h"

KVObjectBase* GlobalScope = nullptr;

void FreeGlobalVarFlags() {}
