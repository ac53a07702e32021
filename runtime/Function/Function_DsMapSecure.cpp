#include "runtime/Function/Function_DsMapSecure.h"

#include "runtime/Base/Value.h"
#include "runtime/Code/Arguments.h"
#include "runtime/IO/SecureSave.h"
#include "runtime/Support/Console.h"

void F_DsMapSecureSave(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const int32_t map = KVGI32(args, 0);
  const char* name = KVGS(args, 1);
  const bool written = SecureSaveDsMap(map, name);
  // A save that did not reach the disk must not look like one that did.
  if (!written) DebugConsole->Output("ds_map_secure_save: unable to write '%s'\n", name);
  AssignValueReal(result, written ? 0.0 : -1.0);
}

void F_DsMapSecureLoad(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  AssignValueReal(result, SecureLoadDsMap(KVGS(args, 0)));
}

void F_DsMapSecureLoadBuffer(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  AssignValueReal(result, SecureLoadDsMapFromBuffer(KVGI32(args, 0)));
}

void F_DsMapSecureSaveBuffer(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const int32_t map = KVGI32(args, 0);
  AssignValueReal(result, SecureSaveDsMapToBuffer(map, KVGI32(args, 1)));
}
