// Array.prototype: text, element-moving, search, iteration and sort methods.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "runtime/Code/Arguments.h"
#include "runtime/ScriptObjects/ArrayObject.h"
#include "runtime/ScriptObjects/ErrorObjects.h"
#include "runtime/ScriptObjects/Exceptions.h"
#include "runtime/ScriptObjects/FunctionCalls.h"
#include "runtime/ScriptObjects/GC.h"
#include "runtime/ScriptObjects/KVObject.h"
#include "runtime/ScriptObjects/ObjectComparisons.h"
#include "runtime/ScriptObjects/ObjectRuntime.h"
#include "runtime/ScriptObjects/ObjectRuntimeConversions.h"
#include "runtime/ScriptObjects/StandardObjects.h"

namespace {

constexpr uint32_t kMethodFlags = PROP_CONFIGURABLE | PROP_WRITABLE;

// ---------------------------------------------------------------------------
// Generic element access: elements as properties named by their index.

struct IndexName {
  char text[16];
  explicit IndexName(uint32_t index) { std::snprintf(text, sizeof text, "%u", index); }
};

uint32_t GenericLength(KVObjectBase* self) {
  ScriptValue length = MakeUndefinedValue();
  GetPropertyValueCopy(self, length, "length");
  uint32_t n = 0;
  if (ValueIsNumber(length)) n = KVGU32(&length, 0);
  FreeValue(length);
  return n;
}

bool Present(KVObjectBase* self, uint32_t index) {
  ScriptValue found;
  GetProperty(self, found, IndexName(index).text);
  return found.Kind() != KIND_UNSET;
}

// A counted copy of the element (KIND_UNSET when absent).
ScriptValue ElementCopy(KVObjectBase* self, uint32_t index) {
  ScriptValue value = MakeUndefinedValue();
  GetPropertyValueCopy(self, value, IndexName(index).text);
  return value;
}

void PutElement(KVObjectBase* self, uint32_t index, const ScriptValue& value) {
  PutProperty(self, value, IndexName(index).text, false);
}

void DeleteElement(KVObjectBase* self, uint32_t index) {
  ScriptValue done;
  DefaultDeleteProperty(self, done, IndexName(index).text, true);
}

void SetGenericLength(KVObjectBase* self, uint32_t length) {
  PutProperty(self, MakeRealValue(double(length)), "length", false);
}

// Moves element `from` to `to`, or deletes `to` when `from` is absent.
void MoveElement(KVObjectBase* self, uint32_t from, uint32_t to) {
  if (Present(self, from)) {
    ScriptValue value = ElementCopy(self, from);
    PutElement(self, to, value);
    FreeValue(value);
  } else {
    DeleteElement(self, to);
  }
}

// Defines a present element of self on the result array (flags 7).
void CopyPresentElement(KVObjectBase* self, uint32_t from, KVObjectBase* target, uint32_t to) {
  if (!Present(self, from)) return;
  ScriptValue value = ElementCopy(self, from);
  value.flags = PROP_ALL;
  DefineOwnProperty(target, IndexName(to).text, value, false);
  FreeValue(value);
}

// Clamps a relative index argument into 0..length.
uint32_t RelativeIndex(ScriptValue* args, int32_t i, uint32_t length) {
  const int64_t k = KVGI32(args, i);
  if (k < 0) return uint32_t(std::max<int64_t>(int64_t(length) + k, 0));
  return uint32_t(std::min<int64_t>(k, length));
}

// ---------------------------------------------------------------------------
// Text

void AppendText(std::string& text, const ScriptValue& value) {
  const char* part = GetValueString(value);
  if (part != nullptr) text += part;
}

// Joins the elements; `convert` turns one present element into its text
// (answers false to stop the method).
template <typename Convert>
void JoinElements(ScriptValue& result, KVObjectBase* self, const std::string& separator, Convert convert) {
  const uint32_t length = GenericLength(self);
  std::string text;
  bool previousAbsent = false;
  for (uint32_t i = 0; i < length; ++i) {
    if (i > 0 && !previousAbsent) text += separator;
    ScriptValue element = ElementCopy(self, i);
    previousAbsent = element.Kind() == KIND_UNSET;
    const bool nothing = previousAbsent || element.Kind() == KIND_UNDEFINED || element.Kind() == KIND_NULL;
    const bool go = nothing || convert(element, text);
    FreeValue(element);
    if (!go) return;
  }
  AssignValueString(result, text.c_str());
}

void ArrayJoin(ScriptValue& result, CInstance* self, CInstance*, int32_t argc, ScriptValue* args) {
  std::string separator = ",";
  if (argc > 0) {
    ScriptValue text;
    const int status = F_JS_ToString(text, args[0]);
    if (status == STATUS_FAILED) {
      JS_ThrowTypeError("Array.join : toString on seperator caused exception");
      return;
    }
    if (status == STATUS_EXCEPTION) return;
    separator.clear();
    AppendText(separator, text);
    FreeValue(text);
  }
  JoinElements(result, SelfObject(self), separator, [](const ScriptValue& element, std::string& out) {
    ScriptValue text;
    const int status = F_JS_ToString(text, element);
    if (status == STATUS_FAILED) JS_ThrowTypeError("Array.join : toString on element caused exception");
    if (status != STATUS_NORMAL) return false;
    AppendText(out, text);
    FreeValue(text);
    return true;
  });
}

void ArrayToLocaleString(ScriptValue& result, CInstance* self, CInstance*, int32_t, ScriptValue*) {
  JoinElements(result, SelfObject(self), ",", [](const ScriptValue& element, std::string& out) {
    ScriptValue object = MakeUndefinedValue();
    if (F_JS_ToObject(object, element) != STATUS_NORMAL) {
      JS_ThrowTypeError("Array.toLocaleString : toString on element caused exception");
      return false;
    }
    ScriptValue method = MakeUndefinedValue();
    GetPropertyValueCopy(object.object, method, "toLocaleString");
    bool go = true;
    if (JS_IsCallable(method)) {
      ScriptValue text = MakeUndefinedValue();
      go = CallMethodValue(object.object, text, method, 0, nullptr) != STATUS_EXCEPTION;
      if (go) out += KVGS(&text, 0);
      FreeValue(text);
    }
    FreeValue(method);
    FreeValue(object);
    return go;
  });
}

void ArrayToString(ScriptValue& result, CInstance* self, CInstance*, int32_t, ScriptValue*) {
  KVObjectBase* object = SelfObject(self);
  ScriptValue join = MakeUndefinedValue();
  GetPropertyValueCopy(object, join, "join");
  if (JS_IsCallable(join)) {
    CallMethodValue(object, result, join, 0, nullptr);
  } else {
    std::string text = std::string("[object ") + (object->className ? object->className : "") + "]";
    AssignValueString(result, text.c_str());
  }
  FreeValue(join);
}

// ---------------------------------------------------------------------------
// Element-moving methods

void ArrayConcat(ScriptValue& result, CInstance* self, CInstance*, int32_t argc, ScriptValue* args) {
  NewArrayObject(result, nullptr, nullptr, 0);
  KVObjectBase* store = ElementStoreOf(result.object);
  int64_t n = 0;
  for (int32_t item = -1; item < argc; ++item) {
    const ScriptValue value = item < 0 ? MakeObjectValue(SelfObject(self)) : args[item];
    if (value.Kind() == KIND_OBJECT && IsArrayObject(value.object)) {
      const int32_t length = ArrayObjectLength(value.object);
      for (int32_t i = 0; i < length; ++i) {
        const ScriptValue* element = ArrayObjectElement(value.object, i);
        if (element == nullptr || element->Kind() == KIND_UNSET) continue;
        const ScriptValue copy = *element;  // the store may move while it grows
        if (!ElementStorePut(store, n++, copy)) return;
      }
      continue;
    }
    ScriptValue text;
    const int status = F_JS_ToString(text, value);
    if (status == STATUS_FAILED) {
      JS_ThrowTypeError("Array.concat : toString on element caused exception");
      return;
    }
    if (status == STATUS_EXCEPTION) return;
    const bool stored = ElementStorePut(store, n++, text);
    FreeValue(text);
    if (!stored) return;
  }
}

void ArrayPush(ScriptValue& result, CInstance* self, CInstance*, int32_t argc, ScriptValue* args) {
  KVObjectBase* object = SelfObject(self);
  if (IsArrayObject(object) && argc == 1) {
    KVObjectBase* store = ElementStoreOf(object);
    if (store != nullptr && ElementStorePut(store, store->slotCount, args[0])) {
      AssignValueReal(result, double(store->slotCount));
    }
    return;
  }
  uint32_t length = GenericLength(object);
  for (int32_t i = 0; i < argc; ++i) PutElement(object, length++, args[i]);
  AssignValueReal(result, double(length));
  SetGenericLength(object, length);
}

void ArrayPop(ScriptValue& result, CInstance* self, CInstance*, int32_t, ScriptValue*) {
  KVObjectBase* object = SelfObject(self);
  AssignValueUndefined(result);
  const uint32_t length = GenericLength(object);
  if (length == 0) return;
  ScriptValue last = ElementCopy(object, length - 1);
  FreeValue(result);
  result = last.Kind() == KIND_UNSET ? MakeUndefinedValue() : last;
  DeleteElement(object, length - 1);
  SetGenericLength(object, length - 1);
}

void ArrayShift(ScriptValue& result, CInstance* self, CInstance*, int32_t, ScriptValue*) {
  KVObjectBase* object = SelfObject(self);
  AssignValueUndefined(result);
  const uint32_t length = GenericLength(object);
  if (length == 0) {
    SetGenericLength(object, 0);
    return;
  }
  ScriptValue first = ElementCopy(object, 0);
  FreeValue(result);
  result = first.Kind() == KIND_UNSET ? MakeUndefinedValue() : first;
  for (uint32_t k = 1; k < length; ++k) MoveElement(object, k, k - 1);
  DeleteElement(object, length - 1);
  SetGenericLength(object, length - 1);
}

void ArrayUnshift(ScriptValue& result, CInstance* self, CInstance*, int32_t argc, ScriptValue* args) {
  KVObjectBase* object = SelfObject(self);
  KVObjectBase* store = IsArrayObject(object) ? ElementStoreOf(object) : nullptr;
  if (store == nullptr) return;
  const int32_t n = store->slotCount;
  AssignValueReal(result, double(n) + double(argc));
  if (argc <= 0) return;
  // Grow to the end first (checked against the longest array), then move
  // the old elements up as they are: no reference changes hands.
  if (!ElementStorePut(store, int64_t(n) + argc - 1, MakeUndefinedValue())) return;
  GCOwnerScope owner(store);
  std::memmove(static_cast<void*>(store->slots + argc), store->slots, size_t(n) * sizeof(ScriptValue));
  for (int32_t i = 0; i < argc; ++i) {
    store->slots[i] = MakeUndefinedValue();
    CopyValue(store->slots[i], args[i]);
    // Stored elements are writable whatever flags the argument carried.
    store->slots[i].flags = PROP_CONFIGURABLE | PROP_WRITABLE;
  }
}

void ArrayReverse(ScriptValue& result, CInstance* self, CInstance*, int32_t, ScriptValue*) {
  KVObjectBase* object = SelfObject(self);
  const uint32_t length = GenericLength(object);
  for (uint32_t lower = 0; lower < length / 2; ++lower) {
    const uint32_t upper = length - 1 - lower;
    ScriptValue lowerValue = ElementCopy(object, lower);
    ScriptValue upperValue = ElementCopy(object, upper);
    const bool lowerPresent = Present(object, lower);
    const bool upperPresent = Present(object, upper);
    if (lowerPresent) PutElement(object, upper, lowerValue);
    if (upperPresent) PutElement(object, lower, upperValue);
    if (lowerPresent && !upperPresent) DeleteElement(object, lower);
    if (!lowerPresent && upperPresent) DeleteElement(object, upper);
    FreeValue(lowerValue);
    FreeValue(upperValue);
  }
  FreeValue(result);
  result = MakeObjectValue(object);
}

void ArraySlice(ScriptValue& result, CInstance* self, CInstance*, int32_t argc, ScriptValue* args) {
  KVObjectBase* object = SelfObject(self);
  NewArrayObject(result, nullptr, nullptr, 0);
  KVObjectBase* target = result.object;
  const uint32_t length = GenericLength(object);
  const uint32_t start = argc > 0 ? RelativeIndex(args, 0, length) : 0;
  const uint32_t end = argc > 1 ? RelativeIndex(args, 1, length) : length;
  for (uint32_t k = start, n = 0; k < end; ++k, ++n) CopyPresentElement(object, k, target, n);
}

void ArraySplice(ScriptValue& result, CInstance* self, CInstance*, int32_t argc, ScriptValue* args) {
  KVObjectBase* object = SelfObject(self);
  NewArrayObject(result, nullptr, nullptr, 0);
  KVObjectBase* removed = result.object;
  const uint32_t length = GenericLength(object);
  const uint32_t start = argc > 0 ? RelativeIndex(args, 0, length) : 0;
  int64_t deleteCount = argc > 1 ? KVGI32(args, 1) : 0;
  deleteCount = std::min<int64_t>(std::max<int64_t>(deleteCount, 0), length - start);
  const uint32_t deleted = uint32_t(deleteCount);
  const uint32_t itemCount = argc > 2 ? uint32_t(argc - 2) : 0;
  for (uint32_t k = 0; k < deleted; ++k) CopyPresentElement(object, start + k, removed, k);
  if (itemCount < deleted) {
    for (uint32_t k = start; k < length - deleted; ++k) MoveElement(object, k + deleted, k + itemCount);
    for (uint32_t k = length; k > length - deleted + itemCount; --k) DeleteElement(object, k - 1);
  } else if (itemCount > deleted) {
    for (uint32_t k = length - deleted; k > start; --k) MoveElement(object, k + deleted - 1, k + itemCount - 1);
  }
  for (uint32_t j = 0; j < itemCount; ++j) PutElement(object, start + j, args[2 + j]);
  SetGenericLength(object, length - deleted + itemCount);
}

// ---------------------------------------------------------------------------
// Search

void ArrayIndexOf(ScriptValue& result, CInstance* self, CInstance*, int32_t argc, ScriptValue* args) {
  AssignValueReal(result, -1.0);
  KVObjectBase* object = SelfObject(self);
  const ScriptValue search = ArgumentOrUndefined(argc, args, 0);
  const uint32_t start = argc >= 2 ? uint32_t(KVGI32(args, 1)) : 0;
  const uint32_t length = uint32_t(ArrayObjectLength(object));
  for (uint32_t i = start; i < length; ++i) {
    const ScriptValue* element = ArrayObjectElement(object, int32_t(i));
    if (element != nullptr && element->Kind() != KIND_UNSET && StrictEquals(search, *element)) {
      AssignValueReal(result, double(i));
      return;
    }
  }
}

void ArrayLastIndexOf(ScriptValue& result, CInstance* self, CInstance*, int32_t argc, ScriptValue* args) {
  AssignValueReal(result, -1.0);
  KVObjectBase* object = SelfObject(self);
  const ScriptValue search = ArgumentOrUndefined(argc, args, 0);
  const int64_t length = ArrayObjectLength(object);
  int64_t start = argc >= 2 ? KVGI32(args, 1) : length - 1;
  if (start >= length) start = length - 1;  // never read past the store
  for (int64_t i = start; i >= 0; --i) {
    const ScriptValue* element = ArrayObjectElement(object, int32_t(i));
    if (element != nullptr && element->Kind() != KIND_UNSET && StrictEquals(search, *element)) {
      AssignValueReal(result, double(i));
      return;
    }
  }
}

// ---------------------------------------------------------------------------
// Iteration

enum class Walk { kEvery, kSome, kForEach, kMap, kFilter };

const char* WalkName(Walk walk) {
  switch (walk) {
    case Walk::kEvery: return "every";
    case Walk::kSome: return "some";
    case Walk::kForEach: return "forEach";
    case Walk::kMap: return "map";
    default: return "filter";
  }
}

bool CheckCallback(int32_t argc, ScriptValue* args, const char* method) {
  if (argc > 0 && JS_IsCallable(args[0])) return true;
  std::string message = std::string("Could not call comparison function from Array.prototype.") + method;
  JS_ThrowTypeError(message.c_str());
  return false;
}

// Calls the callback; false when the method must stop (an error was thrown
// or an exception is on its way).
bool CallCallback(KVObjectBase* thisObject, ScriptValue& out, const ScriptValue& callback, int32_t argc,
                  ScriptValue* callArgs, const char* method) {
  const int status = CallMethodValue(thisObject, out, callback, argc, callArgs);
  if (status == STATUS_FAILED) {
    std::string message = std::string("Type error occurred in function called by Array.prototype.") + method;
    JS_ThrowTypeError(message.c_str());
  }
  return status == STATUS_NORMAL;
}

// A counted copy of element i, or KIND_UNSET for a hole or an index the
// callback cut off.
ScriptValue StoredElement(KVObjectBase* array, int32_t i) {
  ScriptValue copy = MakeUnsetValue();
  const ScriptValue* element = ArrayObjectElement(array, i);
  if (element != nullptr && element->Kind() != KIND_UNSET) CopyConstructValue(&copy, *element);
  return copy;
}

void WalkArray(Walk walk, ScriptValue& result, CInstance* self, int32_t argc, ScriptValue* args) {
  KVObjectBase* array = SelfObject(self);
  const int32_t n = ArrayObjectLength(array);
  if (walk == Walk::kEvery) AssignValueBool(result, false);
  if (walk == Walk::kSome) AssignValueBool(result, true);
  if (walk == Walk::kForEach) AssignValueUndefined(result);
  if (!CheckCallback(argc, args, WalkName(walk))) return;
  if (walk == Walk::kMap || walk == Walk::kFilter) NewArrayObject(result, nullptr, nullptr, 0);
  KVObjectBase* thisObject = (argc > 1 && args[1].Kind() == KIND_OBJECT) ? args[1].object : nullptr;
  const ScriptValue callback = args[0];
  for (int32_t i = 0; i < n; ++i) {
    ScriptValue element = StoredElement(array, i);
    const IndexName name{uint32_t(i)};
    if (element.Kind() == KIND_UNSET) {
      if (walk == Walk::kMap) ArrayPutByName(result.object, element, name.text);
      continue;
    }
    ScriptValue callArgs[3] = {element, MakeRealValue(double(i)), MakeObjectValue(array)};
    ScriptValue answer = MakeUndefinedValue();
    const bool go = CallCallback(thisObject, answer, callback, 3, callArgs, WalkName(walk));
    bool stop = !go;
    if (go) {
      const bool truth = JS_ToBoolean(answer);
      if (walk == Walk::kEvery && !truth) stop = true;
      if (walk == Walk::kSome && truth) stop = true;
      if (walk == Walk::kMap) ArrayPutByName(result.object, answer, name.text);
      if (walk == Walk::kFilter && truth) {
        const IndexName appended{uint32_t(ArrayObjectLength(result.object))};
        ArrayPutByName(result.object, element, appended.text);
      }
    }
    FreeValue(answer);
    FreeValue(element);
    if (stop || ExceptionPending) return;
  }
  if (walk == Walk::kEvery) AssignValueBool(result, true);
  if (walk == Walk::kSome) AssignValueBool(result, false);
}

void ArrayEvery(ScriptValue& r, CInstance* s, CInstance*, int32_t c, ScriptValue* a) { WalkArray(Walk::kEvery, r, s, c, a); }
void ArraySome(ScriptValue& r, CInstance* s, CInstance*, int32_t c, ScriptValue* a) { WalkArray(Walk::kSome, r, s, c, a); }
void ArrayForEach(ScriptValue& r, CInstance* s, CInstance*, int32_t c, ScriptValue* a) { WalkArray(Walk::kForEach, r, s, c, a); }
void ArrayMap(ScriptValue& r, CInstance* s, CInstance*, int32_t c, ScriptValue* a) { WalkArray(Walk::kMap, r, s, c, a); }
void ArrayFilter(ScriptValue& r, CInstance* s, CInstance*, int32_t c, ScriptValue* a) { WalkArray(Walk::kFilter, r, s, c, a); }

void Reduce(bool fromRight, ScriptValue& result, CInstance* self, int32_t argc, ScriptValue* args) {
  const char* method = fromRight ? "reduceRight" : "reduce";
  KVObjectBase* array = SelfObject(self);
  const int32_t n = ArrayObjectLength(array);
  if (!CheckCallback(argc, args, method)) return;
  const int32_t step = fromRight ? -1 : 1;
  int32_t i = fromRight ? n - 1 : 0;
  ScriptValue accumulator = MakeUndefinedValue();
  if (argc >= 2) {
    CopyValue(accumulator, args[1]);
  } else {
    // Nothing is read outside the store: an empty array gives undefined.
    if (n > 0) {
      FreeValue(accumulator);
      accumulator = StoredElement(array, i);
    }
    i += step;
  }
  const ScriptValue callback = args[0];
  for (; i >= 0 && i < n; i += step) {
    ScriptValue element = StoredElement(array, i);
    if (element.Kind() == KIND_UNSET) continue;
    ScriptValue callArgs[4] = {accumulator, element, MakeRealValue(double(i)), MakeObjectValue(array)};
    ScriptValue answer = MakeUndefinedValue();
    const bool go = CallCallback(nullptr, answer, callback, 4, callArgs, method);
    FreeValue(element);
    FreeValue(accumulator);
    accumulator = answer;
    if (!go) break;
  }
  FreeValue(result);
  result = accumulator;
}

void ArrayReduce(ScriptValue& r, CInstance* s, CInstance*, int32_t c, ScriptValue* a) { Reduce(false, r, s, c, a); }
void ArrayReduceRight(ScriptValue& r, CInstance* s, CInstance*, int32_t c, ScriptValue* a) { Reduce(true, r, s, c, a); }

// ---------------------------------------------------------------------------
// Sort

constexpr int kSortException = -4;
constexpr int kSortIncomparable = -5;
constexpr int kSortStoreChanged = -6;

struct SortContext {
  const ScriptValue* compare;  // null for the default order
  KVObjectBase* store;
  ScriptValue* slots;  // the store's block when the sort began
  int32_t count;
};

int CompareSortDefault(const ScriptValue& a, const ScriptValue& b) {
  if (a.Kind() == KIND_UNDEFINED) return 1;
  if (b.Kind() == KIND_UNDEFINED) return -1;
  ScriptValue texts[2];
  const ScriptValue* sides[2] = {&a, &b};
  for (int i = 0; i < 2; ++i) {
    const int status = F_JS_ToString(texts[i], *sides[i]);
    if (status != STATUS_NORMAL) {
      if (i == 1) FreeValue(texts[0]);
      return status == STATUS_FAILED ? kSortIncomparable : kSortException;
    }
  }
  const int order = std::strcmp(GetValueString(texts[0]) ? GetValueString(texts[0]) : "",
                                GetValueString(texts[1]) ? GetValueString(texts[1]) : "");
  FreeValue(texts[0]);
  FreeValue(texts[1]);
  return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

int CompareSortWithFunction(const SortContext& context, const ScriptValue& a, const ScriptValue& b) {
  ScriptValue callArgs[2] = {a, b};
  ScriptValue answer = MakeUndefinedValue();
  const int status = CallMethodValue(nullptr, answer, *context.compare, 2, callArgs);
  // The compare function may have resized the array under the sort: its
  // slots would then be freed memory, so the sort stops.
  if (context.store->slots != context.slots || context.store->slotCount != context.count) {
    FreeValue(answer);
    return kSortStoreChanged;
  }
  if (status != STATUS_NORMAL) {
    FreeValue(answer);
    return status == STATUS_FAILED ? kSortIncomparable : kSortException;
  }
  const double order = answer.Kind() == KIND_REAL || answer.Kind() == KIND_BOOL ? answer.real : ValueToReal(answer);
  FreeValue(answer);
  const double whole = std::isnan(order) ? 0.0 : std::trunc(order);
  return whole < 0 ? -1 : (whole > 0 ? 1 : 0);
}

int CompareForSort(const SortContext& context, const ScriptValue& a, const ScriptValue& b) {
  return context.compare == nullptr ? CompareSortDefault(a, b) : CompareSortWithFunction(context, a, b);
}

void SwapValues(ScriptValue& a, ScriptValue& b) {
  const ScriptValue t = a;
  a = b;
  b = t;
}

// Quicksort on whole values in place. The smaller side recurses and the
// larger one loops, so the stack stays logarithmic in the length.
int QuickSortValues(const SortContext& context, ScriptValue* v, int32_t lo, int32_t hi) {
  while (lo < hi) {
    SwapValues(v[lo], v[lo + (hi - lo) / 2]);
    int32_t last = lo;
    for (int32_t j = lo + 1; j <= hi; ++j) {
      const int rc = CompareForSort(context, v[j], v[lo]);
      if (rc < -3) return rc;
      if (rc < 0) SwapValues(v[++last], v[j]);
    }
    SwapValues(v[lo], v[last]);
    int rc = 0;
    if (last - lo < hi - last) {
      rc = QuickSortValues(context, v, lo, last - 1);
      lo = last + 1;
    } else {
      rc = QuickSortValues(context, v, last + 1, hi);
      hi = last - 1;
    }
    if (rc != 0) return rc;
  }
  return 0;
}

void ArraySort(ScriptValue& result, CInstance* self, CInstance*, int32_t argc, ScriptValue* args) {
  KVObjectBase* array = SelfObject(self);
  KVObjectBase* store = IsArrayObject(array) ? ElementStoreOf(array) : nullptr;
  if (argc > 0 && !JS_IsCallable(args[0])) {
    JS_ThrowTypeError("Could not call comparison function from Array.prototype.sort");
    return;
  }
  if (store == nullptr || store->slots == nullptr) return;
  const SortContext context{argc > 0 ? &args[0] : nullptr, store, store->slots, store->slotCount};
  const int rc = QuickSortValues(context, store->slots, 0, store->slotCount - 1);
  if (rc == kSortException) return;
  if (rc == kSortIncomparable) {
    JS_ThrowTypeError("Could not convert array entry to string in call to Array.prototype.sort.");
    return;
  }
  if (rc == kSortStoreChanged) {
    JS_ThrowTypeError("Array.prototype.sort : the array was changed by the comparison function");
    return;
  }
  FreeValue(result);
  result = MakeObjectValue(array);
}

constexpr NativeMethodEntry kArrayMethods[] = {
    {"toString", ArrayToString, 0},   {"toLocaleString", ArrayToLocaleString, 0},
    {"concat", ArrayConcat, 1},       {"join", ArrayJoin, 0},
    {"pop", ArrayPop, 0},             {"push", ArrayPush, 1},
    {"reverse", ArrayReverse, 0},     {"shift", ArrayShift, 0},
    {"slice", ArraySlice, 2},         {"sort", ArraySort, 1},
    {"splice", ArraySplice, 2},       {"unshift", ArrayUnshift, 1},
    {"indexOf", ArrayIndexOf, 1},     {"lastIndexOf", ArrayLastIndexOf, 1},
    {"every", ArrayEvery, 1},         {"some", ArraySome, 1},
    {"forEach", ArrayForEach, 1},     {"map", ArrayMap, 1},
    {"filter", ArrayFilter, 1},       {"reduce", ArrayReduce, 1},
    {"reduceRight", ArrayReduceRight, 1},
};

}  // namespace

void InitArrayPrototype() {
  ArrayPrototype = NewStandardObject("[[Array]]", ObjectPrototype);
  AddNativeMethods(ArrayPrototype, kArrayMethods, kMethodFlags);
  CScriptRef* constructor = NewConstructor("Array", ArrayConstructor, ConstructVia<ArrayConstructor>, 0, nullptr);
  AddNativeMethod(constructor, "isArray", ArrayIsArray, 0, 0);
  ArrayPrototype->AddObject("constructor", constructor, 0);
  SetHiddenSlot(constructor, 0, MakeObjectValue(ArrayPrototype), 0);
}
