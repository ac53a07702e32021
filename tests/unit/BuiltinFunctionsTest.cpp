// Built-in function registry: growth, lookup by name across scripts,
// extension functions and built-ins, handler replacement and calls by index.
#include "runtime/Code/BuiltinFunctions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/Base/Value.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Code/ResourceSeam.h"
#include "runtime/Extension/Extension.h"
#include "tests/unit/ValueTestSupport.h"

namespace {

void ReturnOne(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue*) {
  result = MakeRealValue(1.0);
}
void ReturnTwo(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue*) {
  result = MakeRealValue(2.0);
}

class BuiltinFunctionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FreeBuiltinFunctions();
    ClearResourceNamesForTesting();
  }
  void TearDown() override {
    FreeBuiltinFunctions();
    ClearResourceNamesForTesting();
    Extension_Reset();
  }
};

TEST_F(BuiltinFunctionsTest, TableGrowsBy500AndKeepsEveryIndex) {
  EXPECT_EQ(BuiltinFunctionCapacity(), 0);
  for (int n = 0; n < 501; ++n) {
    AddBuiltinFunction(("fn_" + std::to_string(n)).c_str(), ReturnOne, n % 5 - 1, 0);
    EXPECT_EQ(BuiltinFunctionCapacity(), n < 500 ? 500 : 1000) << "after " << n + 1;
  }
  ASSERT_EQ(BuiltinFunctionCount(), 501);
  for (int n = 0; n < 501; ++n) {
    const std::string name = "fn_" + std::to_string(n);
    int index = -2;
    ASSERT_TRUE(FindFunctionIndex(name.c_str(), &index));
    EXPECT_EQ(index, n);
    const BuiltinFunctionRecord& record = BuiltinFunctionAt(n);
    EXPECT_EQ(record.name, name);
    EXPECT_EQ(record.argc, n % 5 - 1);
    EXPECT_EQ(record.reserved, -1);
  }
  FreeBuiltinFunctions();
  EXPECT_EQ(BuiltinFunctionCount(), 0);
  EXPECT_EQ(BuiltinFunctionCapacity(), 0);
}

struct LookupCase {
  const char* label;
  const char* name;
  bool byteCode;
  bool found;
  int index;
};

// Built-ins: 0 sin, 1 shared, 2 ext_fn, 3 script_execute, 4 dup, 5 dup.
// Scripts: 0 scr_a, 1 shared, 2 scr_a. Extension functions: 0 other, 1 ext_fn, 2 shared.
TEST_F(BuiltinFunctionsTest, NamesResolveScriptsThenExtensionsThenBuiltins) {
  for (const char* name : {"sin", "shared", "ext_fn", "script_execute", "dup", "dup"})
    AddBuiltinFunction(name, ReturnOne, 1, 0);
  SetResourceNamesForTesting(ResourceKind::Script, {"scr_a", "shared", "scr_a"});
  auto package = std::make_unique<CExtensionPackage>();
  package->SetFileCount(1);
  package->files[0]->SetFunctionCount(3);
  const char* extensionNames[] = {"other", "ext_fn", "shared"};
  for (int32_t i = 0; i < 3; ++i) {
    package->files[0]->functions[size_t(i)]->name = extensionNames[i];
    package->files[0]->functions[size_t(i)]->id = i;
  }
  Extension_Reset();
  Extension_AddPackage(std::move(package));

  const LookupCase cases[] = {
      {"built-in", "sin", false, true, 0},
      {"case matters", "Sin", false, false, -1},
      {"script hides extension and built-in", "shared", false, true, 100001},
      {"last script of a name wins", "scr_a", false, true, 100002},
      {"extension hides built-in", "ext_fn", false, true, 500001},
      {"script_execute in compiled mode", "script_execute", false, true, 3},
      {"script_execute in byte-code mode", "script_execute", true, true, 499999},
      {"first of duplicate built-ins", "dup", false, true, 4},
      {"unknown", "cos", false, false, -1},
      {"empty", "", false, false, -1},
      {"null", nullptr, false, false, -1},
  };
  for (const LookupCase& c : cases) {
    SCOPED_TRACE(c.label);
    SetGameRunsByteCodeForTesting(c.byteCode);
    int index = 12345;
    EXPECT_EQ(FindFunctionIndex(c.name, &index), c.found);
    EXPECT_EQ(index, c.index);
  }
}

TEST_F(BuiltinFunctionsTest, GetBuiltinFunctionAnswersOnlyForRegisteredIndices) {
  AddBuiltinFunction("angle_difference", ReturnOne, 1, 0);
  AddBuiltinFunction("array_get_2D", ReturnTwo, 2, 0);

  BuiltinFunctionRecord* record = nullptr;
  BuiltinFunction handler = nullptr;
  int argc = -99;
  GetBuiltinFunction(1, &record, &handler, &argc);
  EXPECT_STREQ(record->name, "array_get_2D");
  EXPECT_EQ(handler, &ReturnTwo);
  EXPECT_EQ(argc, 2);

  for (int outside : {2, -1, 1000}) {
    BuiltinFunctionRecord* untouched = nullptr;
    BuiltinFunction noHandler = nullptr;
    int noArgc = -99;
    GetBuiltinFunction(outside, &untouched, &noHandler, &noArgc);
    EXPECT_EQ(untouched, nullptr);
    EXPECT_EQ(noHandler, nullptr);
    EXPECT_EQ(noArgc, -99);
  }
}

TEST_F(BuiltinFunctionsTest, ReplaceChangesOnlyTheFirstRecordOfThatExactName) {
  AddBuiltinFunction("ds_grid_get", ReturnOne, 3, 0);
  AddBuiltinFunction("ds_grid_get", ReturnOne, 3, 0);
  ReplaceBuiltinHandler("ds_grid_get", ReturnTwo);
  ReplaceBuiltinHandler("DS_GRID_GET", nullptr);  // no match: nothing changes
  ReplaceBuiltinHandler("missing", nullptr);
  EXPECT_EQ(BuiltinFunctionAt(0).handler, &ReturnTwo);
  EXPECT_EQ(BuiltinFunctionAt(1).handler, &ReturnOne);
}

TEST_F(BuiltinFunctionsTest, NamesLongerThanTheRecordAreRefused) {
  const std::string longest(63, 'a');
  const std::string tooLong(64, 'b');
  AddBuiltinFunction(longest.c_str(), ReturnOne, 0, 0);
  AddBuiltinFunction(tooLong.c_str(), ReturnOne, 0, 0);
  AddBuiltinFunction(nullptr, ReturnOne, 0, 0);
  ASSERT_EQ(BuiltinFunctionCount(), 1);
  EXPECT_EQ(BuiltinFunctionAt(0).name, longest);
  int index = 0;
  EXPECT_FALSE(FindFunctionIndex(tooLong.c_str(), &index));
}

// Records what a handler saw when it ran.
struct Observed {
  const char* name = nullptr;
  uint32_t resultKind = 0;
  double firstArgument = 0;
};
Observed observedOuter, observedInner;
int innerIndex = -1;

void Inner(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  observedInner = {CurrentBuiltinName, result.kind, KVGR(args, 0)};
  result = MakeRealValue(7.0);
}
void Outer(ScriptValue& result, CInstance* self, CInstance* other, int32_t argc,
           ScriptValue* args) {
  ScriptValue innerResult = MakeUndefinedValue();
  CallBuiltinByIndex(innerIndex, innerResult, self, other, argc, args);
  observedOuter = {CurrentBuiltinName, result.kind, KVGR(args, 0) + innerResult.real};
  result = MakeRealValue(observedOuter.firstArgument);
}

TEST_F(BuiltinFunctionsTest, CallByIndexClearsTheResultAndNamesEachNestedBuiltin) {
  AddBuiltinFunction("outer_fn", Outer, 1, 0);
  AddBuiltinFunction("inner_fn", Inner, 1, 0);
  FindFunctionIndex("inner_fn", &innerIndex);
  int outerIndex = -1;
  FindFunctionIndex("outer_fn", &outerIndex);

  ScriptValue result = MakeUndefinedValue();
  AssignValueString(result, "old result");
  SharedString* oldRecord = result.string;
  AddRefSharedString(oldRecord);  // keep it alive to see the call drop its reference
  ScriptValue argument = MakeRealValue(3.0);
  CurrentBuiltinName = "caller";

  CallBuiltinByIndex(outerIndex, result, nullptr, nullptr, 1, &argument);

  EXPECT_EQ(oldRecord->refcount.load(), 1) << "the old result was released";
  UnrefSharedString(oldRecord);
  EXPECT_STREQ(observedOuter.name, "outer_fn");
  EXPECT_STREQ(observedInner.name, "inner_fn");
  EXPECT_EQ(observedOuter.resultKind, uint32_t(KIND_UNDEFINED));
  EXPECT_EQ(observedInner.resultKind, uint32_t(KIND_UNDEFINED));
  EXPECT_EQ(result.real, 10.0);
  EXPECT_STREQ(CurrentBuiltinName, "caller") << "the outer name comes back after the call";
  CurrentBuiltinName = "";
}

// A link that found no built-in holds -1; calling it is a script error, not a
// read outside the table.
TEST_F(BuiltinFunctionsTest, CallByAnIndexOutsideTheTableIsAScriptError) {
  ScriptErrorCapture errors;
  AddBuiltinFunction("only_fn", Inner, 1, 0);
  for (int index : {-1, BuiltinFunctionCount(), 1 << 30}) {
    errors.Clear();
    ScriptValue result = MakeRealValue(5.0);
    CallBuiltinByIndex(index, result, nullptr, nullptr, 0, nullptr);
    EXPECT_EQ(errors.Message(), "Unable to call built-in function with index " + std::to_string(index));
    EXPECT_EQ(result.Kind(), KIND_UNDEFINED);
  }
}

}  // namespace
