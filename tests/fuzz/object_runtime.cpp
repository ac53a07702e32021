// libFuzzer entry point: JSON.parse / stringify and RegExp compilation of
// outside text.
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/ScriptObjects/GC.h"
#include "runtime/Variable/VariableNames.h"
#include "tests/fuzz/ObjectRuntimeFuzz.h"

namespace {

void SetUpOnce() {
  static bool ready = false;
  if (ready) return;
  ready = true;
  HeadlessMode = true;
  InitVariableNameTables(0, 0, 0);
  KVObjectBase* global = AllocObject(4, KIND_UNSET, false);
  GC_AdoptGlobalObject(global);
  GlobalScope = global;
  InitScriptRuntime();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SetUpOnce();
  // A text the writer made that its own reader refuses is a fault.
  if (!RunObjectRuntimeInput(data, size)) __builtin_trap();
  // What the input made is unreachable now: free it so that memory stays flat.
  static int runs = 0;
  if (++runs % 256 == 0) GC_CollectUnreachable(nullptr);
  return 0;
}
