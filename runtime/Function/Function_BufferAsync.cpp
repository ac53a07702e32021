// The asynchronous buffer save and load built-ins (the work is in
// runtime/Buffer/BufferAsync.cpp).
#include "runtime/Base/Value.h"
#include "runtime/Buffer/BufferAsync.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Function/Function_Buffer.h"

void F_BufferSaveAsync(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  AssignValueReal(result, BufferSaveAsync(KVGI32(args, 0), KVGS(args, 1), KVGI32(args, 2), KVGI32(args, 3)));
}

void F_BufferLoadAsync(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  AssignValueReal(result, BufferLoadAsync(KVGI32(args, 0), KVGS(args, 1), KVGI32(args, 2), KVGI32(args, 3)));
}

void F_BufferAsyncGroupBegin(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  BufferAsyncGroupBegin(KVGS(args, 0));
}

void F_BufferAsyncGroupEnd(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue*) {
  AssignValueReal(result, BufferAsyncGroupEnd());
}

void F_BufferAsyncGroupOption(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  AssignValueReal(result, BufferAsyncGroupOption(KVGS(args, 0), &args[1]));
}
