// Helpers shared by the data-structure tests: a fixture that starts every
// test with empty ds tables, the capture of script errors and of the debug
// console, and small value builders.
#pragma once

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <string>

#include "runtime/Base/Value.h"
#include "runtime/DataStructures/DsRegistry.h"
#include "runtime/Function/Function_DsList.h"
#include "runtime/Function/Function_DsMap.h"
#include "tests/unit/BuiltinTestSupport.h"
#include "tests/unit/ValueTestSupport.h"

// Collects what is written to a console.
class TextCaptureConsole : public tagIConsole {
 public:
  bool IsReady() override { return true; }
  void Output(const char* format, ...) override {
    char line[1024];
    va_list args;
    va_start(args, format);
    vsnprintf(line, sizeof(line), format, args);
    va_end(args);
    text += line;
  }
  std::string text;
};

inline void RegisterDsBuiltinsOnce() {
  int index = -1;
  if (FindFunctionIndex("ds_list_create", &index)) return;
  RegisterDsGeneralFunctions();
  RegisterDsListFunctions();
  RegisterDsMapFunctions();
}

// Destroys every structure and empties every table; default precision.
inline void ResetDsTables() {
  DestroyAllDataStructures();
  for (int32_t kind = DS_KIND_MAP; kind <= DS_KIND_PRIORITY; ++kind) DsTableOfKind(kind)->ResetForTests();
  SetDsPrecision(DEFAULT_DS_PRECISION);
}

// Every test starts with empty tables, the default precision, script
// errors that return (see ScriptErrorCapture) and the debug console
// captured.
class DsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterDsBuiltinsOnce();
    ResetTables();
    savedDebugConsole_ = DebugConsole;
    DebugConsole = &debugOutput;
  }
  void TearDown() override {
    ResetTables();
    DebugConsole = savedDebugConsole_;
  }

  static void ResetTables() { ResetDsTables(); }

  ScriptErrorCapture errors;
  TextCaptureConsole debugOutput;

 private:
  tagIConsole* savedDebugConsole_ = nullptr;
};

inline ScriptValue Text(const char* text) {
  ScriptValue value = MakeUndefinedValue();
  AssignValueString(value, text);
  return value;
}

// The text of a string value ("" for others), for comparisons.
inline std::string TextOf(const ScriptValue& value) { return ValueStringOrEmpty(value); }
