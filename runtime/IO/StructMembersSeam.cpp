// SEAM: member enumeration until the object runtime provides its own.
#include "runtime/IO/StructMembersSeam.h"

#include <cstring>

#include "runtime/ScriptObjects/KVObject.h"
#include "runtime/Variable/BuiltinVariables.h"
#include "runtime/Variable/VariableNames.h"

namespace {

// Members that scripts add get their number from the instance-name list;
// the rest are named by the variable tables.
const char* MemberName(int32_t id) {
  if (const char* name = InstanceNameAt(id)) return name;
  const char* name = VariableName(nullptr, SCOPE_SELF, VARIABLE_SLOT_ID_BASE + id);
  return std::strcmp(name, "<unknown variable>") == 0 ? nullptr : name;
}

}  // namespace

void ForEachStructMember(KVObjectBase* object, StructMemberVisit visit, void* context) {
  if (object == nullptr || object->slotMap == nullptr) return;
  uint32_t cursor = 0;
  int32_t id = -1;
  while (ScriptValue* value = object->slotMap->Next(&cursor, &id)) {
    if (value->Kind() == KIND_UNSET) continue;
    if (const char* name = MemberName(id)) visit(name, *value, context);
  }
}
