#include "runtime/Function/Function_Zip.h"

#include "runtime/Base/Value.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/IO/ZipExtract.h"

namespace {

// (archive, folder) → the number of entries; 0 when the archive cannot be
// opened, -1 when some entry could not be extracted.
void F_ZipUnzip(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const char* archive = KVGS(args, 0);
  const char* folder = KVGS(args, 1);
  AssignValueReal(result, UnzipIntoSaveArea(archive, folder));
}

}  // namespace

void RegisterZipFunctions() { AddBuiltinFunction("zip_unzip", F_ZipUnzip, 2, 0); }
