// The members of a struct, by name, for the JSON conversion.
//
// SEAM: the object runtime is to offer the enumeration of an object's
// members (name and value). Until it does, StructMembersSeam.cpp walks the
// object's member map and names each member through the variable-name
// tables; members kept in a slot array (instances) are not visited.
#pragma once

#include "runtime/Base/Value.h"

class KVObjectBase;

using StructMemberVisit = void (*)(const char* name, const ScriptValue& value, void* context);

// Calls visit for every member that holds a value (unset members skipped),
// in the order of the member storage.
void ForEachStructMember(KVObjectBase* object, StructMemberVisit visit, void* context);
