#include "runtime/Function/Function_Json.h"

#include "runtime/Base/Value.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/IO/JsonMap.h"
#include "runtime/Platform/MemoryManager.h"

namespace {

// (map) → the map's JSON text; "" when the index names no map.
void F_JsonEncode(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  char* text = EncodeDsMapAsJson(KVGI32(args, 0));
  AssignValueString(result, text != nullptr ? text : "");
  MEM_FREE(text);
}

// (text) → the index of a new map, or -1. A number is decoded as the text
// of its value with two decimals.
void F_JsonDecode(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const int32_t map = args[0].Kind() == KIND_STRING ? DecodeJsonToNewDsMap(GetValueString(args[0]))
                                                    : DecodeJsonNumberToNewDsMap(KVGR(args, 0));
  AssignValueReal(result, map);
}

}  // namespace

void RegisterJsonFunctions() {
  AddBuiltinFunction("json_encode", F_JsonEncode, 1, 0);
  AddBuiltinFunction("json_decode", F_JsonDecode, 1, 0);
}
