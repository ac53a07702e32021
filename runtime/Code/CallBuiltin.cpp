#include "runtime/Code/CallBuiltin.h"

#include <cstring>

#include "runtime/Base/Value.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/Extension/Extension.h"
#include "runtime/Platform/MemoryManager.h"

namespace {

// Argument arrays up to this length live on the machine stack; compiled code
// rarely passes more, and longer ones take one block from the memory manager.
constexpr int32_t kStackArguments = 16;

// A contiguous argument array, on the stack when it is short enough.
class ArgumentArray {
 public:
  explicit ArgumentArray(int32_t count)
      : values_(count <= kStackArguments
                    ? local_
                    : static_cast<ScriptValue*>(MEM_ALLOC(size_t(count) * sizeof(ScriptValue), false))) {}
  ~ArgumentArray() {
    if (values_ != local_) MEM_FREE(values_);
  }
  ArgumentArray(const ArgumentArray&) = delete;
  ArgumentArray& operator=(const ArgumentArray&) = delete;

  ScriptValue* data() { return values_; }

 private:
  ScriptValue local_[kStackArguments];
  ScriptValue* values_;
};

}  // namespace

ScriptValue& CallBuiltin(CInstance* self, CInstance* other, ScriptValue& result, int32_t argc,
                         int32_t index, ScriptValue** argumentPointers) {
  ArgumentArray args(argc);
  for (int32_t i = 0; i < argc; ++i) {
    std::memcpy(&args.data()[i], argumentPointers[i], sizeof(ScriptValue));
  }
  CallBuiltinByIndex(index, result, self, other, argc, args.data());
  return result;
}

ScriptValue& CallExtensionFunction(CInstance*, CInstance*, ScriptValue& result, int32_t argc,
                                   int32_t index, ScriptValue** argumentPointers) {
  ArgumentArray args(argc);
  for (int32_t i = 0; i < argc; ++i) CopyConstructValue(&args.data()[i], *argumentPointers[i]);
  // The extension layer is given the index without the 500,000 base exactly
  // once, so that script functions of extension packages are reached too.
  Extension_CallById(index, argc, args.data(), &result);
  for (int32_t i = 0; i < argc; ++i) AssignValueUndefined(args.data()[i]);
  return result;
}
