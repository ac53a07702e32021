#include "runtime/Code/InterpreterSeam.h"

#include "runtime/Code/CCode.h"
#include "runtime/Support/Console.h"

void ExecuteVMCode(CCode* code, CInstance*, CInstance*, ScriptValue*, KVObjectBase*, int,
                   ScriptValue*, KVObjectBase*) {
  DebugConsole->Output("Byte code interpreter unavailable: code '%s' not run\n",
                       code != nullptr && code->name != nullptr ? code->name : "");
}

const CCode* CurrentVMCode() { return nullptr; }
