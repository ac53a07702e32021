// Helpers shared by the tests of the built-in families: argument lists built
// from plain C++ values, calls through the registry by name, and results
// that release themselves.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "runtime/Base/Value.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/Function/Function_Graphics.h"
#include "runtime/Function/Function_Maths.h"
#include "tests/unit/ValueTestSupport.h"

// One argument; holds its own reference of a string or array.
class Arg {
 public:
  Arg(double x) : value_(MakeRealValue(x)) {}
  Arg(int x) : value_(MakeRealValue(x)) {}
  Arg(const char* text) : value_(MakeUndefinedValue()) { AssignValueString(value_, text); }
  Arg(const ScriptValue& value) { CopyConstructValue(&value_, value); }
  Arg(const Arg& other) { CopyConstructValue(&value_, other.value_); }
  Arg& operator=(const Arg&) = delete;
  ~Arg() { FreeValue(value_); }
  const ScriptValue& value() const { return value_; }

 private:
  ScriptValue value_;
};

// The result of one call; released when it goes out of scope.
class CallResult {
 public:
  CallResult() : value_(MakeUndefinedValue()) {}
  CallResult(CallResult&& other) noexcept : value_(other.value_) { other.value_ = MakeUndefinedValue(); }
  CallResult(const CallResult&) = delete;
  CallResult& operator=(const CallResult&) = delete;
  ~CallResult() { FreeValue(value_); }

  ScriptValue& value() { return value_; }
  const ScriptValue& value() const { return value_; }
  ValueKind Kind() const { return value_.Kind(); }
  double Real() const { return value_.real; }
  std::string Text() const {
    const char* text = GetValueString(value_);
    return text ? text : "";
  }

 private:
  ScriptValue value_;
};

// The maths family registers every family of these tests; register once.
inline void EnsureBuiltinsRegistered() {
  int index = -1;
  if (!FindFunctionIndex("abs", &index)) RegisterMathFunctions();
}

// The graphics family registers apart from the rest; register it once too.
inline void EnsureGraphicsBuiltinsRegistered() {
  EnsureBuiltinsRegistered();
  int index = -1;
  if (!FindFunctionIndex("draw_sprite", &index)) RegisterGraphicsFunctions();
}

// Calls the registered built-in `name` as compiled code does (the name is
// current for the argument getters' messages). The argument values are
// released after the call; writes into arrays they share stay visible.
inline CallResult CallBuiltinWith(const char* name, const Arg* args, size_t count, CInstance* self = nullptr,
                                  CInstance* other = nullptr) {
  EnsureBuiltinsRegistered();
  int index = -1;
  EXPECT_TRUE(FindFunctionIndex(name, &index)) << name;
  std::vector<ScriptValue> values(count + 1, MakeUndefinedValue());  // + 1: never empty
  for (size_t i = 0; i < count; ++i) CopyConstructValue(&values[i], args[i].value());
  CallResult result;
  if (index >= 0) CallBuiltinByIndex(index, result.value(), self, other, int32_t(count), values.data());
  for (ScriptValue& value : values) FreeValue(value);
  return result;
}

inline CallResult CallBuiltin(const char* name, std::initializer_list<Arg> args) {
  return CallBuiltinWith(name, args.begin(), args.size());
}

// The same with self and other, as compiled code calls from an instance.
inline CallResult CallBuiltinAs(CInstance* self, CInstance* other, const char* name, std::initializer_list<Arg> args) {
  return CallBuiltinWith(name, args.begin(), args.size(), self, other);
}

inline CallResult CallBuiltin(const char* name, const std::vector<Arg>& args) {
  return CallBuiltinWith(name, args.data(), args.size());
}

// A one-row array of numbers, owned by the returned value.
inline CallResult MakeNumberArray(std::initializer_list<double> numbers) {
  CallResult array;
  int index = 0;
  for (double x : numbers) {
    ScriptValue number = MakeRealValue(x);
    WriteVariableSlot(array.value(), number, index++);
  }
  if (numbers.size() == 0) {
    array.value().array = NewSharedArray(&array.value());
    array.value().kind = KIND_ARRAY;
  }
  return array;
}
