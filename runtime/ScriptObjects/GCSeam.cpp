// Stand-ins until script objects and the collector exist: there is no owner
// to record, no method value and no object to print.
#include "runtime/ScriptObjects/GCSeam.h"

void WriteBarrier(KVObjectBase* /*owner*/, KVObjectBase* /*object*/) {}

KVObjectBase* CurrentGCOwner() { return nullptr; }

bool IsMethodValue(const KVObjectBase* /*object*/) { return false; }

bool MarkObjectVisited(KVObjectBase* /*object*/, uint32_t /*startMark*/, uint32_t /*mark*/) { return false; }

bool CallObjectToString(KVObjectBase* /*object*/, ScriptValue& /*result*/) { return false; }
