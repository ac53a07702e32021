#include "runtime/Code/Arguments.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "runtime/Base/ValueCompare.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/ScriptObjects/ObjectRuntimeConversions.h"
#include "runtime/Support/Error.h"

const char* CurrentBuiltinName = "";

namespace {

const char* BuiltinName() { return CurrentBuiltinName ? CurrentBuiltinName : ""; }

// Reports a refused argument: "<name> argument <i+1> incorrect type (<kind>)
// expecting <what>".
void RefuseArgument(ScriptValue* args, int i, const char* expecting) {
  ReportScriptError("%s argument %d incorrect type (%s) expecting %s", BuiltinName(), i + 1,
                    ValueKindName(args[i]), expecting);
}

// A string whose text begins with a decimal digit: the getters that take
// numbers accept it and convert it.
bool IsNumericText(const ScriptValue& value) {
  const char* text = GetValueString(value);
  return text != nullptr && *text >= '0' && *text <= '9';
}

// Numeric text and objects are converted by the object runtime's number
// conversion; a conversion that fails counts as invalid input (NaN).
double ConvertedNumber(const ScriptValue& value) {
  ScriptValue number = MakeRealValue(0.0);
  if (ConvertToNumber(number, value) != STATUS_NORMAL || number.Kind() != KIND_REAL)
    return std::bit_cast<double>(CONVERSION_NAN_BITS);
  return number.real;
}

bool IsConvertible(const ScriptValue& value) {
  return value.Kind() == KIND_OBJECT || IsNumericText(value);
}

uint32_t Low32(int64_t value) { return uint32_t(uint64_t(value)); }

}  // namespace

// ---------------------------------------------------------------------------
// Number getters. Each switch follows one column of the accepted-kinds
// table; numeric text and objects are converted to a real first and then
// take the real rule.

bool KVGB_Any(ScriptValue* args, int i) {
  const ScriptValue& value = args[i];
  switch (value.Kind()) {
    case KIND_REAL: return value.real > 0.5;
    case KIND_BOOL: return value.real != 0.0;  // NaN counts as true
    case KIND_INT32: return value.int32 > 0;
    case KIND_INT64: return value.int64 > 0;
    case KIND_UNDEFINED: return false;
    default:
      RefuseArgument(args, i, "a Number (KVGB)");
      return false;
  }
}

float KVGF_Any(ScriptValue* args, int i) {
  const ScriptValue& value = args[i];
  switch (value.Kind()) {
    case KIND_REAL:
    case KIND_BOOL: return float(value.real);
    case KIND_INT32: return float(value.int32);
    case KIND_INT64: return float(double(value.int64));
    default:
      if (IsConvertible(value)) return float(ConvertedNumber(value));
      RefuseArgument(args, i, "a Number (KVGF)");
      return 0.0f;
  }
}

int32_t KVGI32_Any(ScriptValue* args, int i) {
  const ScriptValue& value = args[i];
  switch (value.Kind()) {
    case KIND_REAL:
    case KIND_BOOL: return int32_t(Low32(TruncateToInt64(value.real)));
    case KIND_INT32: return value.int32;
    case KIND_INT64: return int32_t(Low32(value.int64));
    default: break;
  }
  if (!IsConvertible(value)) {
    RefuseArgument(args, i, "a Number (KVGI32)");
    return 0;
  }
  const double number = ConvertedNumber(value);
  if (std::isnan(number)) {
    if (value.Kind() == KIND_STRING)
      ReportScriptError(
          "%s argument %d unable to convert to integer from provided string (%s), result is nan",
          BuiltinName(), i + 1, GetValueString(value));
    else
      ReportScriptError("%s argument %d unable to convert to integer, result is nan",
                        BuiltinName(), i + 1);
    return 0;
  }
  return int32_t(Low32(TruncateToInt64(number)));
}

int64_t KVGI64(ScriptValue* args, int i) {
  const ScriptValue& value = args[i];
  switch (value.Kind()) {
    case KIND_REAL:
    case KIND_BOOL: return TruncateToInt64(value.real);
    case KIND_INT32: return value.int32;
    case KIND_INT64: return value.int64;
    default:
      if (IsConvertible(value)) return TruncateToInt64(ConvertedNumber(value));
      RefuseArgument(args, i, "a Number");
      return 0;
  }
}

// We run 64-bit: a pointer argument is handed over whole. Numbers keep their
// 32-bit handle meaning, sign-extended so that -1 stays "all bits set".
uintptr_t KVGPTR(ScriptValue* args, int i) {
  const ScriptValue& value = args[i];
  switch (value.Kind()) {
    case KIND_REAL: return uintptr_t(intptr_t(TruncateToInt32(value.real)));
    case KIND_INT32: return uintptr_t(intptr_t(value.int32));
    case KIND_INT64: return uintptr_t(value.int64);
    case KIND_PTR: return reinterpret_cast<uintptr_t>(value.pointer);
    default:
      RefuseArgument(args, i, "a Number or Pointer");
      return ~uintptr_t(0);
  }
}

double KVGR_Any(ScriptValue* args, int i) {
  const ScriptValue& value = args[i];
  switch (value.Kind()) {
    case KIND_REAL:
    case KIND_BOOL: return value.real;
    case KIND_INT32: return double(value.int32);
    case KIND_INT64: return double(value.int64);
    default:
      if (IsConvertible(value)) return ConvertedNumber(value);
      RefuseArgument(args, i, "a Number (KVGR)");
      return 0.0;
  }
}

namespace {
// Negative numbers wrap through a signed 32-bit truncation (-1 gives
// 0xFFFFFFFF); others truncate as unsigned (3000000000.0 stays whole).
uint32_t RealToUnsigned32(double real) {
  if (real < 0.0) return uint32_t(TruncateToInt32(real));
  return Low32(TruncateToInt64(real));
}
}  // namespace

uint32_t KVGU32(ScriptValue* args, int i) {
  const ScriptValue& value = args[i];
  switch (value.Kind()) {
    case KIND_REAL:
    case KIND_BOOL: return RealToUnsigned32(value.real);
    case KIND_INT32: return uint32_t(value.int32);
    case KIND_INT64: return Low32(value.int64);
    default:
      if (IsConvertible(value)) return RealToUnsigned32(ConvertedNumber(value));
      RefuseArgument(args, i, "a Number (KVGU32)");
      return 0;
  }
}

// ---------------------------------------------------------------------------
// Scratch text area.
//
// The area is a chain of blocks. When the current block cannot take a
// reservation a new, larger block is linked in front of it instead of
// reallocating: texts handed out earlier in the frame stay where they are
// (a built-in may hold two KVGS texts at once). The reset folds the chain
// into one block of the combined size, so a frame with the same demand then
// needs no new block.

namespace {

struct ScratchBlock {
  ScratchBlock* previous;  // older block of the same frame, or null
  uint32_t capacity;
  uint32_t used;
  char* Bytes() { return reinterpret_cast<char*>(this + 1); }
};

constexpr uint32_t SCRATCH_MINIMUM_BLOCK = 1024;

ScratchBlock* scratchHead = nullptr;

ScratchBlock* NewScratchBlock(uint64_t capacity, ScratchBlock* previous) {
  constexpr uint64_t limit = UINT32_MAX - sizeof(ScratchBlock);
  if (capacity > limit) capacity = limit;
  auto* block = static_cast<ScratchBlock*>(
      MEM_ALLOC(uint32_t(sizeof(ScratchBlock) + capacity), false));
  block->previous = previous;
  block->capacity = uint32_t(capacity);
  block->used = 0;
  return block;
}

// New block size: 3/2 of the current block, or 3/2 of the request when
// that is larger.
uint64_t GrownCapacity(uint32_t request) {
  const uint64_t fromCurrent = scratchHead ? uint64_t(scratchHead->capacity) * 3 / 2 : 0;
  const uint64_t fromRequest = uint64_t(request) * 3 / 2;
  uint64_t capacity = fromCurrent > fromRequest ? fromCurrent : fromRequest;
  return capacity < SCRATCH_MINIMUM_BLOCK ? SCRATCH_MINIMUM_BLOCK : capacity;
}

}  // namespace

char* ReserveScratchText(int n) {
  const uint32_t request = n > 0 ? uint32_t(n) : 0;
  if (scratchHead == nullptr || scratchHead->capacity - scratchHead->used < request)
    scratchHead = NewScratchBlock(GrownCapacity(request), scratchHead);
  char* text = scratchHead->Bytes() + scratchHead->used;
  scratchHead->used += request;
  return text;
}

void ResetScratchText() {
  if (scratchHead == nullptr) return;
  if (scratchHead->previous == nullptr) {
    scratchHead->used = 0;
    return;
  }
  uint64_t total = 0;
  while (scratchHead != nullptr) {
    ScratchBlock* previous = scratchHead->previous;
    total += scratchHead->capacity;
    MEM_FREE(scratchHead);
    scratchHead = previous;
  }
  scratchHead = NewScratchBlock(total, nullptr);
}

uint32_t ScratchTextCapacity() {
  uint64_t total = 0;
  for (ScratchBlock* block = scratchHead; block != nullptr; block = block->previous)
    total += block->capacity;
  return uint32_t(total);
}

// ---------------------------------------------------------------------------
// Text getter.

const char* KVGS(ScriptValue* args, int i) {
  const ScriptValue& value = args[i];
  switch (value.Kind()) {
    case KIND_STRING: {
      const char* text = GetValueString(value);
      return text ? text : "";
    }
    case KIND_REAL:
    case KIND_BOOL:
    case KIND_INT32:
    case KIND_INT64:
    case KIND_OBJECT: {
      // Printed into a temporary block (which the conversion may grow), then
      // copied into the scratch area where it stays until the next reset.
      int capacity = 16;
      char* start = static_cast<char*>(MEM_ALLOC(uint32_t(capacity), true));
      char* cursor = start;
      ValueToText(&cursor, &start, &capacity, value);
      const int length = int(cursor - start);
      char* copy = ReserveScratchText(length + 1);
      std::memcpy(copy, start, size_t(length));
      copy[length] = '\0';
      MEM_FREE(start);
      return copy;
    }
    default:
      RefuseArgument(args, i, "a String (KVGS)");
      return "";
  }
}
