#include "runtime/Function/Function_Csv.h"

#include "runtime/Base/Value.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/Support/CSV.h"
#include "runtime/Support/Error.h"

namespace {

// (file name) → the new grid's index, or -1 for a missing or empty file.
void F_LoadCsv(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  if (args[0].Kind() != KIND_STRING) {
    ReportRuntimeError("load_csv - parameter should be a filename", false);
    AssignValueReal(result, -1.0);
    return;
  }
  const char* name = GetValueString(args[0]);
  AssignValueReal(result, name != nullptr ? LoadCSV(name) : -1);
}

}  // namespace

void RegisterCsvFunctions() { AddBuiltinFunction("load_csv", F_LoadCsv, 1, 0); }
