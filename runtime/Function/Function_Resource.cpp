#include "runtime/Function/Function_Resource.h"

#include "runtime/Code/Arguments.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/Code/Constants.h"

namespace {

// asset_get_index(name): the index of the first resource kind that has the
// name (sprites and sounds before objects), else a named constant's value,
// else -1.
void F_AssetGetIndex(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  FindResourceIndexByName(KVGS(args, 0), result);
}

}  // namespace

void RegisterResourceFunctions() { AddBuiltinFunction("asset_get_index", F_AssetGetIndex, 1, 0); }
