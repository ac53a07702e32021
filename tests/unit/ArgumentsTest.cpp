// Argument getters of built-ins: accepted kinds and conversions, the exact
// refusal texts, the text getter and its scratch area.
#include "runtime/Code/Arguments.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "runtime/Base/Value.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Support/Error.h"

namespace {

constexpr const char* kBuiltin = "test_builtin";

ScriptValue Text(const char* text) {
  ScriptValue value = MakeUndefinedValue();
  AssignValueString(value, text);
  return value;
}

ScriptValue ArrayValue() {
  ScriptValue value = MakeUndefinedValue();
  *GetArrayElementForWrite(value, 0) = MakeRealValue(1.0);
  return value;
}

// Runs `call` so that a script error returns instead of ending the process
// (as in a game started by a game change, headless) and answers the message
// the error carried, "" when none was raised.
std::string CaptureScriptError(const std::function<void()>& call) {
  HeadlessMode = true;
  GameChangeActive = true;
  ResetErrorState();
  call();
  std::string message;
  if (GameErrorOccurred) {
    // The report holds the message between the place header's three line
    // feeds and the closing line of '#'.
    const std::string report = GetLastErrorText();
    const size_t start = report.find("\n\n\n");
    const size_t end = report.find("\n#", start);
    if (start != std::string::npos && end != std::string::npos)
      message = report.substr(start + 3, end - start - 3);
  }
  ResetErrorState();
  GameChangeActive = false;
  return message;
}

class ArgumentsTest : public ::testing::Test {
 protected:
  void SetUp() override { CurrentBuiltinName = kBuiltin; }
  void TearDown() override {
    CurrentBuiltinName = "";
    ResetScratchText();
  }
};

enum class Getter { B, F, I32, I64, PTR, R, U32 };

const char* GetterName(Getter getter) {
  switch (getter) {
    case Getter::B: return "KVGB";
    case Getter::F: return "KVGF";
    case Getter::I32: return "KVGI32";
    case Getter::I64: return "KVGI64";
    case Getter::PTR: return "KVGPTR";
    case Getter::R: return "KVGR";
    case Getter::U32: return "KVGU32";
  }
  return "";
}

// Every number getter's answer widened to long double, which holds each of
// them exactly.
long double Read(Getter getter, ScriptValue* args, int i) {
  switch (getter) {
    case Getter::B: return KVGB(args, i) ? 1 : 0;
    case Getter::F: return KVGF(args, i);
    case Getter::I32: return KVGI32(args, i);
    case Getter::I64: return KVGI64(args, i);
    case Getter::PTR: return KVGPTR(args, i);
    case Getter::R: return KVGR(args, i);
    case Getter::U32: return KVGU32(args, i);
  }
  return 0;
}

struct NumberCase {
  const char* label;
  ScriptValue value;
  Getter getter;
  long double expected;
  const char* error;  // exact message, or null when none is raised
};

const long double kAllPointerBits = static_cast<long double>(~uintptr_t(0));

std::vector<NumberCase> NumberCases() {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  ScriptValue boolNaN = MakeBoolValue(true);
  boolNaN.real = nan;
  return {
      // KVGI32: low 32 bits of the 64-bit truncation; numeric text converted.
      {"I32 real -2.7", MakeRealValue(-2.7), Getter::I32, -2, nullptr},
      {"I32 real 2^32+0.5", MakeRealValue(4294967296.5), Getter::I32, 0, nullptr},
      {"I32 real 2^32+5", MakeRealValue(4294967301.0), Getter::I32, 5, nullptr},
      {"I32 real NaN", MakeRealValue(nan), Getter::I32, 0, nullptr},
      {"I32 bool", MakeBoolValue(true), Getter::I32, 1, nullptr},
      {"I32 int32", MakeInt32Value(-7), Getter::I32, -7, nullptr},
      {"I32 int64 low bits", MakeInt64Value(0x100000005LL), Getter::I32, 5, nullptr},
      {"I32 text 12", Text("12"), Getter::I32, 12, nullptr},
      {"I32 text 0x10", Text("0x10"), Getter::I32, 16, nullptr},
      {"I32 text 12 with blank", Text("12 "), Getter::I32, 12, nullptr},
      {"I32 text 7.9", Text("7.9"), Getter::I32, 7, nullptr},
      {"I32 text -5", Text("-5"), Getter::I32, 0,
       "test_builtin argument 1 incorrect type (string) expecting a Number (KVGI32)"},
      {"I32 text 1a", Text("1a"), Getter::I32, 0,
       "test_builtin argument 1 unable to convert to integer from provided string (1a), result "
       "is nan"},
      {"I32 text 0x", Text("0x"), Getter::I32, 0,
       "test_builtin argument 1 unable to convert to integer from provided string (0x), result "
       "is nan"},
      {"I32 text 1 2", Text("1 2"), Getter::I32, 0,
       "test_builtin argument 1 unable to convert to integer from provided string (1 2), result "
       "is nan"},
      {"I32 object", MakeObjectValue(nullptr), Getter::I32, 0,
       "test_builtin argument 1 unable to convert to integer, result is nan"},
      {"I32 undefined", MakeUndefinedValue(), Getter::I32, 0,
       "test_builtin argument 1 incorrect type (undefined) expecting a Number (KVGI32)"},
      {"I32 pointer", MakePointerValue(nullptr), Getter::I32, 0,
       "test_builtin argument 1 incorrect type (ptr) expecting a Number (KVGI32)"},
      // KVGI64
      {"I64 real -2.7", MakeRealValue(-2.7), Getter::I64, -2, nullptr},
      {"I64 real 2^40", MakeRealValue(1099511627776.0), Getter::I64, 1099511627776.0L, nullptr},
      {"I64 int32 sign-extended", MakeInt32Value(-1), Getter::I64, -1, nullptr},
      {"I64 int64", MakeInt64Value(INT64_MAX), Getter::I64, INT64_MAX, nullptr},
      {"I64 text 5e2", Text("5e2"), Getter::I64, 500, nullptr},
      {"I64 array", ArrayValue(), Getter::I64, 0,
       "test_builtin argument 1 incorrect type (array) expecting a Number"},
      // KVGR
      {"R bool true", MakeBoolValue(true), Getter::R, 1.0, nullptr},
      {"R int32", MakeInt32Value(-3), Getter::R, -3.0, nullptr},
      {"R int64", MakeInt64Value(1LL << 53), Getter::R, 9007199254740992.0L, nullptr},
      {"R text 2.5", Text("2.5"), Getter::R, 2.5, nullptr},
      {"R text 0x1A", Text("0x1A"), Getter::R, 26, nullptr},
      {"R text 0xFFFFFFFF wraps", Text("0xFFFFFFFF"), Getter::R, -1, nullptr},
      {"R text 1e400", Text("1e400"), Getter::R, std::numeric_limits<double>::infinity(), nullptr},
      {"R text abc", Text("abc"), Getter::R, 0,
       "test_builtin argument 1 incorrect type (string) expecting a Number (KVGR)"},
      {"R undefined", MakeUndefinedValue(), Getter::R, 0,
       "test_builtin argument 1 incorrect type (undefined) expecting a Number (KVGR)"},
      // KVGF
      {"F real", MakeRealValue(0.1), Getter::F, 0.1f, nullptr},
      {"F int64", MakeInt64Value(16777217), Getter::F, 16777216.0f, nullptr},
      {"F text 3", Text("3"), Getter::F, 3.0f, nullptr},
      {"F pointer", MakePointerValue(nullptr), Getter::F, 0,
       "test_builtin argument 1 incorrect type (ptr) expecting a Number (KVGF)"},
      // KVGU32
      {"U32 real -1", MakeRealValue(-1.0), Getter::U32, 0xFFFFFFFFu, nullptr},
      {"U32 real 3e9", MakeRealValue(3000000000.0), Getter::U32, 3000000000u, nullptr},
      {"U32 int32 -1", MakeInt32Value(-1), Getter::U32, 0xFFFFFFFFu, nullptr},
      {"U32 int64 low bits", MakeInt64Value(0x1FFFFFFFELL), Getter::U32, 0xFFFFFFFEu, nullptr},
      {"U32 text 0x10", Text("0x10"), Getter::U32, 16, nullptr},
      {"U32 undefined", MakeUndefinedValue(), Getter::U32, 0,
       "test_builtin argument 1 incorrect type (undefined) expecting a Number (KVGU32)"},
      // KVGB
      {"B real 0.5", MakeRealValue(0.5), Getter::B, 0, nullptr},
      {"B real 0.51", MakeRealValue(0.51), Getter::B, 1, nullptr},
      {"B bool NaN", boolNaN, Getter::B, 1, nullptr},
      {"B int32 1", MakeInt32Value(1), Getter::B, 1, nullptr},
      {"B int64 -1", MakeInt64Value(-1), Getter::B, 0, nullptr},
      {"B undefined", MakeUndefinedValue(), Getter::B, 0, nullptr},
      {"B text 1", Text("1"), Getter::B, 0,
       "test_builtin argument 1 incorrect type (string) expecting a Number (KVGB)"},
      // KVGPTR: numbers as handles, pointers whole, bools refused.
      {"PTR real 5", MakeRealValue(5.9), Getter::PTR, 5, nullptr},
      {"PTR real -1", MakeRealValue(-1.0), Getter::PTR, kAllPointerBits, nullptr},
      {"PTR int32", MakeInt32Value(42), Getter::PTR, 42, nullptr},
      {"PTR bool", MakeBoolValue(true), Getter::PTR, kAllPointerBits,
       "test_builtin argument 1 incorrect type (bool) expecting a Number or Pointer"},
      {"PTR text", Text("12"), Getter::PTR, kAllPointerBits,
       "test_builtin argument 1 incorrect type (string) expecting a Number or Pointer"},
  };
}

TEST_F(ArgumentsTest, NumberGettersConvertOrRefuseEachKind) {
  for (NumberCase& c : NumberCases()) {
    SCOPED_TRACE(std::string(c.label) + " via " + GetterName(c.getter));
    long double answer = -12345;
    const std::string error = CaptureScriptError([&] { answer = Read(c.getter, &c.value, 0); });
    EXPECT_EQ(answer, c.expected);
    EXPECT_EQ(error, c.error ? c.error : "");
    FreeValue(c.value);
  }
}

TEST_F(ArgumentsTest, MessagesNameTheArgumentPositionAndTheRunningBuiltin) {
  ScriptValue args[3] = {MakeRealValue(1.0), MakeRealValue(2.0), MakeUndefinedValue()};
  CurrentBuiltinName = "draw_sprite";
  EXPECT_EQ(CaptureScriptError([&] { KVGR(args, 2); }),
            "draw_sprite argument 3 incorrect type (undefined) expecting a Number (KVGR)");
}

TEST_F(ArgumentsTest, PointerArgumentIsHandedOverWhole) {
  int target = 0;
  ScriptValue pointer = MakePointerValue(&target);
  EXPECT_EQ(KVGPTR(&pointer, 0), reinterpret_cast<uintptr_t>(&target));
}

struct TextCase {
  const char* label;
  ScriptValue value;
  const char* expected;
  const char* error;
};

TEST_F(ArgumentsTest, TextGetterPrintsNumbersAndRefusesOtherKinds) {
  ScriptValue nullRecord = MakeUndefinedValue();
  nullRecord.kind = KIND_STRING;
  nullRecord.string = nullptr;
  std::vector<TextCase> cases = {
      {"string", Text("abc"), "abc", nullptr},
      {"string without record", nullRecord, "", nullptr},
      {"real 2.5", MakeRealValue(2.5), "2.50", nullptr},
      {"real 3", MakeRealValue(3.0), "3", nullptr},
      {"int32", MakeInt32Value(7), "7", nullptr},
      {"int64", MakeInt64Value(-9000000000LL), "-9000000000", nullptr},
      {"bool", MakeBoolValue(true), "1", nullptr},
      {"null object", MakeObjectValue(nullptr), "null", nullptr},
      {"array", ArrayValue(), "",
       "test_builtin argument 1 incorrect type (array) expecting a String (KVGS)"},
      {"undefined", MakeUndefinedValue(), "",
       "test_builtin argument 1 incorrect type (undefined) expecting a String (KVGS)"},
  };
  for (TextCase& c : cases) {
    SCOPED_TRACE(c.label);
    std::string answer = "<none>";
    const std::string error = CaptureScriptError([&] { answer = KVGS(&c.value, 0); });
    EXPECT_EQ(answer, c.expected);
    EXPECT_EQ(error, c.error ? c.error : "");
    FreeValue(c.value);
  }
}

TEST_F(ArgumentsTest, RefusalUnderSuppressionOnlyMarksTheErrorAndGivesTheFallback) {
  ScriptValue args[2] = {MakeUndefinedValue(), MakeRealValue(4.0)};
  ResetErrorState();
  {
    ErrorSuppressionScope probe;
    EXPECT_EQ(KVGI32(args, 1), 4);
    EXPECT_FALSE(probe.ErrorRaised());
    EXPECT_EQ(KVGPTR(args, 0), ~uintptr_t(0));
    EXPECT_STREQ(KVGS(args, 0), "");
    EXPECT_TRUE(probe.ErrorRaised());
  }
  EXPECT_FALSE(ScriptErrorPending);
  EXPECT_FALSE(GameErrorOccurred);
}

TEST_F(ArgumentsTest, RefusalOutsideSuppressionEndsTheProcessWithCodeOne) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ScriptValue argument = MakeUndefinedValue();
  EXPECT_EXIT(
      {
        HeadlessMode = true;
        GameChangeActive = false;
        ResetErrorState();
        KVGR(&argument, 0);
      },
      ::testing::ExitedWithCode(1), "");
}

// Texts handed out earlier in a frame must survive every later reservation,
// however much the scratch area has to grow.
TEST_F(ArgumentsTest, ScratchTextsStayInPlaceWhileTheAreaGrows) {
  ResetScratchText();
  std::vector<ScriptValue> numbers;
  for (int n = 0; n < 3000; ++n) numbers.push_back(MakeRealValue(1e15 + n + 0.25));
  std::vector<const char*> texts;
  for (int n = 0; n < int(numbers.size()); ++n) texts.push_back(KVGS(numbers.data(), n));

  char* big = ReserveScratchText(1 << 20);  // far beyond the area's current size
  std::memset(big, 'x', 1 << 20);
  for (int n = 0; n < int(numbers.size()); ++n) {
    const std::string expected = std::to_string(1000000000000000LL + n) + ".25";
    ASSERT_EQ(std::string(texts[size_t(n)]), expected) << "text " << n;
  }
}

TEST_F(ArgumentsTest, ScratchResetKeepsTheMemoryForTheNextFrame) {
  ResetScratchText();
  for (int frame = 0; frame < 2; ++frame) {
    for (int n = 0; n < 50; ++n) ReserveScratchText(4000);
    ResetScratchText();
  }
  const uint32_t settled = ScratchTextCapacity();
  EXPECT_GE(settled, 50u * 4000u);
  char* first = ReserveScratchText(10);
  for (int n = 0; n < 50; ++n) ReserveScratchText(4000);
  EXPECT_EQ(ScratchTextCapacity(), settled) << "the same demand needs no new block";
  ResetScratchText();
  EXPECT_EQ(ReserveScratchText(10), first) << "the reset hands out the start again";
}

}  // namespace
