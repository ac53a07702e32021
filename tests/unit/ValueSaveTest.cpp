#include "runtime/Base/ValueSave.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "runtime/Base/ValueCompare.h"
#include "runtime/Platform/MemoryManager.h"
#include "tests/unit/ByteBufferTestSupport.h"
#include "tests/unit/ValueTestSupport.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Byte builders for expected records.
void AddInt32(Bytes& bytes, int32_t x) {
  for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(uint32_t(x) >> (8 * i)));
}
void AddInt64(Bytes& bytes, int64_t x) {
  for (int i = 0; i < 8; ++i) bytes.push_back(uint8_t(uint64_t(x) >> (8 * i)));
}
void AddReal(Bytes& bytes, double x) {
  uint64_t bits;
  memcpy(&bits, &x, 8);
  for (int i = 0; i < 8; ++i) bytes.push_back(uint8_t(bits >> (8 * i)));
}
void AddText(Bytes& bytes, const char* text) { bytes.insert(bytes.end(), text, text + strlen(text) + 1); }

Bytes Save(const ScriptValue& value) {
  ByteBuffer buffer;
  WriteValueToBuffer(value, buffer);
  return buffer.data;
}

// {{1}, {"a", 3}}
ScriptValue MakeNestedSample() {
  ScriptValue array = MakeUndefinedValue();
  WriteVariableSlot(array, MakeRealValue(1), MakeArrayIndex(0, 0));
  ScriptValue text = MakeUndefinedValue();
  AssignValueString(text, "a");
  WriteVariableSlot(array, text, MakeArrayIndex(1, 0));
  WriteVariableSlot(array, MakeRealValue(3), MakeArrayIndex(1, 1));
  FreeValue(text);
  return array;
}

TEST(ValueSave, ScalarRecords) {
  Bytes real;
  AddInt32(real, KIND_REAL);
  AddReal(real, 2.5);
  EXPECT_EQ(Save(MakeRealValue(2.5)), real);

  Bytes undefined;
  AddInt32(undefined, KIND_UNDEFINED);
  EXPECT_EQ(Save(MakeUndefinedValue()), undefined);

  Bytes int64;
  AddInt32(int64, KIND_INT64);
  AddInt64(int64, -2);
  EXPECT_EQ(Save(MakeInt64Value(-2)), int64);

  Bytes unset;
  AddInt32(unset, 16777215);
  EXPECT_EQ(Save(MakeUnsetValue()), unset);
}

TEST(ValueSave, NestedArraySavesToTheExactBytesAndLoadsBackEqual) {
  ScriptValue array = MakeNestedSample();
  Bytes expected;
  AddInt32(expected, KIND_ARRAY);
  AddInt32(expected, 2);  // rows
  AddInt32(expected, 1);  // row 0 length
  AddInt32(expected, KIND_REAL);
  AddReal(expected, 1.0);
  AddInt32(expected, 2);  // row 1 length
  AddInt32(expected, KIND_STRING);
  AddText(expected, "a");
  AddInt32(expected, KIND_REAL);
  AddReal(expected, 3.0);
  EXPECT_EQ(Save(array), expected);

  ByteBuffer buffer(expected);
  ScriptValue loaded;
  ASSERT_TRUE(ReadArrayValue(loaded, buffer));
  EXPECT_EQ(buffer.BytesLeft(), 0);
  ASSERT_EQ(loaded.Kind(), KIND_ARRAY);
  EXPECT_NE(loaded.array, array.array);
  EXPECT_EQ(loaded.array->refcount.load(), 1);
  EXPECT_EQ(loaded.array->owner, &loaded);
  EXPECT_EQ(ArrayRowCount(loaded), 2);
  EXPECT_EQ(ArrayRowLength(loaded, 0), 1);
  EXPECT_EQ(ArrayRowLength(loaded, 1), 2);
  for (int index : {MakeArrayIndex(0, 0), MakeArrayIndex(1, 0), MakeArrayIndex(1, 1)})
    EXPECT_EQ(CompareValues(*GetArrayElementPointer(loaded, index), *GetArrayElementPointer(array, index), 0, false), 0);
  EXPECT_EQ(Save(loaded), expected);
  FreeValue(loaded);
  FreeValue(array);
}

TEST(ValueSave, KindsLoadBackAsThemselves) {
  const ScriptValue values[] = {MakeInt32Value(-7), MakeInt64Value(int64_t(1) << 40), MakeBoolValue(true),
                                MakeUndefinedValue(), MakeUnsetValue(), MakeRealValue(-0.25)};
  for (const ScriptValue& value : values) {
    ByteBuffer buffer(Save(value));
    ScriptValue loaded;
    ASSERT_TRUE(ReadArrayValue(loaded, buffer)) << ValueKindName(value);
    EXPECT_EQ(loaded.kind, value.kind);
    EXPECT_EQ(loaded.int64, value.int64) << ValueKindName(value);
  }
}

TEST(ValueSave, PointersAndObjectsLoadWithoutTheirAddress) {
  int target = 0;
  for (const ScriptValue& value : {MakePointerValue(&target), MakeObjectValue(nullptr)}) {
    ByteBuffer buffer(Save(value));
    ScriptValue loaded;
    ASSERT_TRUE(ReadArrayValue(loaded, buffer));
    EXPECT_EQ(loaded.Kind(), value.Kind());
    EXPECT_EQ(loaded.pointer, nullptr);
    EXPECT_EQ(loaded.flags, 0u);
    EXPECT_EQ(buffer.BytesLeft(), 0);
  }
}

TEST(ValueSave, AnArrayHoldingItselfIsCutInsteadOfRecursing) {
  ScriptValue array = MakeUndefinedValue();
  WriteVariableSlot(array, MakeRealValue(1), 0);
  SetArrayElementValue(array, array, 1);
  Bytes expected;
  AddInt32(expected, KIND_ARRAY);
  AddInt32(expected, 1);
  AddInt32(expected, 2);
  AddInt32(expected, KIND_REAL);
  AddReal(expected, 1.0);
  AddInt32(expected, KIND_ARRAY);
  AddInt32(expected, 0);  // the inner reference to itself: no rows
  EXPECT_EQ(Save(array), expected);
  AssignValueReal(*GetArrayElementPointer(array, 1), 0);
  FreeValue(array);
}

// Malformed saves: refused with false, never a crash or a read past the end;
// whatever was loaded is a valid value to release.
TEST(ValueSave, MalformedRecordsAreRefused) {
  ScriptValue sample = MakeNestedSample();
  const Bytes wellFormed = Save(sample);
  FreeValue(sample);
  for (size_t cut = 0; cut < wellFormed.size(); ++cut) {
    ByteBuffer buffer(Bytes(wellFormed.begin(), wellFormed.begin() + long(cut)));
    ScriptValue loaded;
    EXPECT_FALSE(ReadArrayValue(loaded, buffer)) << "cut at " << cut;
    FreeValue(loaded);
  }

  const struct {
    const char* label;
    std::vector<int32_t> words;
  } cases[] = {
      {"unknown kind", {99}},
      {"kind with high bits", {int32_t(0x01000000)}},
      {"negative kind", {-1}},
      {"row count beyond the data", {KIND_ARRAY, 0x7FFFFFFF}},
      {"negative row count", {KIND_ARRAY, -1}},
      {"row length beyond the data", {KIND_ARRAY, 1, 1000000, KIND_UNDEFINED}},
      {"negative row length", {KIND_ARRAY, 1, -5}},
  };
  for (const auto& c : cases) {
    Bytes bytes;
    for (int32_t word : c.words) AddInt32(bytes, word);
    ByteBuffer buffer(bytes);
    ScriptValue loaded;
    EXPECT_FALSE(ReadArrayValue(loaded, buffer)) << c.label;
    FreeValue(loaded);
  }
}

TEST(ValueSave, DeepNestingIsRefusedWithoutExhaustingTheStack) {
  Bytes bytes;
  for (int level = 0; level < 200000; ++level) {
    AddInt32(bytes, KIND_ARRAY);
    AddInt32(bytes, 1);
    AddInt32(bytes, 1);
  }
  AddInt32(bytes, KIND_UNDEFINED);
  ByteBuffer buffer(bytes);
  ScriptValue loaded;
  EXPECT_FALSE(ReadArrayValue(loaded, buffer));
  FreeValue(loaded);
}

}  // namespace
