#include "runtime/Base/Value.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "runtime/Platform/MemoryManager.h"
#include "tests/unit/ValueTestSupport.h"

namespace {

ScriptValue Real(double x) { return MakeRealValue(x); }

int32_t StringRefs(const ScriptValue& value) { return value.string->refcount.load(); }
int32_t ArrayRefs(const ScriptValue& value) { return value.array->refcount.load(); }

double ElementReal(const ScriptValue& array, int row, int column) {
  const ScriptValue* element = GetArrayElementPointer(array, MakeArrayIndex(row, column));
  EXPECT_NE(element, nullptr) << row << "," << column;
  return element ? element->real : -12345.0;
}

TEST(ValueLayout, SixteenBytesWithKindInLow24Bits) {
  EXPECT_EQ(sizeof(ScriptValue), 16u);
  ScriptValue value = Real(1.0);
  value.kind = KIND_STRING | 0xAB000000u;
  EXPECT_EQ(value.Kind(), KIND_STRING);
}

TEST(ValueLayout, OnlyKindsOneToFourNeedRelease) {
  const struct {
    uint32_t kind;
    bool needsRelease;
  } cases[] = {
      {KIND_REAL, false},   {KIND_STRING, true},    {KIND_ARRAY, true},  {KIND_PTR, true},
      {KIND_VEC3, true},    {KIND_UNDEFINED, false}, {KIND_OBJECT, false}, {KIND_INT32, false},
      {KIND_INT64, false},  {KIND_BOOL, false},     {KIND_UNSET, false},
  };
  for (const auto& c : cases) {
    ScriptValue value = Real(0.0);
    value.kind = c.kind;
    EXPECT_EQ(ValueNeedsRelease(value), c.needsRelease) << "kind " << c.kind;
  }
}

TEST(ValueIndex, PackedAsRowTimes32000PlusColumn) {
  EXPECT_EQ(ArrayIndexRow(64001), 2);
  EXPECT_EQ(ArrayIndexColumn(64001), 1);
  EXPECT_EQ(MakeArrayIndex(2, 1), 64001);
  // The no-index marker addresses no element.
  EXPECT_LT(ArrayIndexRow(ARRAY_INDEX_NONE), 0);
}

// ---------------------------------------------------------------------------
// Strings

TEST(ValueStrings, CopiesShareOneRecordAndReleaseDropsReferences) {
  ScopedValue a;
  AssignValueString(*a, "hello");
  EXPECT_STREQ(GetValueString(*a), "hello");
  EXPECT_EQ(a->string->length, 5);
  {
    ScopedValue b(*a);
    EXPECT_EQ(b->string, a->string);
    EXPECT_EQ(StringRefs(*a), 2);
  }
  EXPECT_EQ(StringRefs(*a), 1);
}

TEST(ValueStrings, AssigningAValueItsOwnTextIsSafe) {
  ScopedValue a;
  AssignValueString(*a, "self");
  AssignValueString(*a, GetValueString(*a));
  EXPECT_STREQ(GetValueString(*a), "self");
}

TEST(ValueStrings, NullTextsAndNonStrings) {
  ScopedValue a;
  AssignValueString(*a, nullptr);
  EXPECT_EQ(a->Kind(), KIND_STRING);
  EXPECT_EQ(GetValueString(*a), nullptr);
  EXPECT_EQ(GetValueString(Real(1.0)), nullptr);

  EXPECT_EQ(DuplicateString(nullptr), nullptr);
  EXPECT_EQ(ConcatStrings(nullptr, nullptr), nullptr);
  const struct {
    const char* a;
    const char* b;
    const char* joined;
  } cases[] = {{"ab", "cd", "abcd"}, {nullptr, "cd", "cd"}, {"ab", nullptr, "ab"}, {"", "", ""}};
  for (const auto& c : cases) {
    char* joined = ConcatStrings(c.a, c.b);
    EXPECT_STREQ(joined, c.joined);
    MEM_FREE(joined);
  }
}

// ---------------------------------------------------------------------------
// Assignment

TEST(ValueCopy, SelfAssignmentAndReassigningTheSameArrayKeepIt) {
  ScopedValue a;
  WriteVariableSlot(*a, Real(7), MakeArrayIndex(0, 0));
  SharedArray* record = a->array;
  CopyValue(*a, *a);
  EXPECT_EQ(a->array, record);
  EXPECT_EQ(ArrayRefs(*a), 1);

  ScopedValue b(*a);
  CopyValue(*a, *b);  // a already holds this record
  EXPECT_EQ(a->array, record);
  EXPECT_EQ(ArrayRefs(*a), 2);
  EXPECT_EQ(ElementReal(*a, 0, 0), 7.0);
}

TEST(ValueCopy, AssigningAnElementOfTheTargetsOwnArray) {
  // x = x[0] where x holds the only reference: the array is freed by the
  // assignment, the element must be copied first.
  ScopedValue x;
  ScopedValue text("kept");
  WriteVariableSlot(*x, *text, MakeArrayIndex(0, 0));
  CopyValue(*x, *GetArrayElementPointer(*x, 0));
  ASSERT_EQ(x->Kind(), KIND_STRING);
  EXPECT_STREQ(GetValueString(*x), "kept");
  EXPECT_EQ(StringRefs(*text), 2);
}

TEST(ValueCopy, CopyOnWriteGivesTheNonOwnerAPrivateCopy) {
  ScopedValue a;
  for (int i = 0; i < 3; ++i) WriteVariableSlot(*a, Real(i), MakeArrayIndex(0, i));
  ScopedValue b;
  CopyValue(*b, *a);
  ASSERT_EQ(b->array, a->array);

  WriteVariableSlot(*b, Real(9), MakeArrayIndex(0, 0));
  EXPECT_NE(b->array, a->array);
  EXPECT_EQ(ElementReal(*a, 0, 0), 0.0);
  EXPECT_EQ(ElementReal(*b, 0, 0), 9.0);
  EXPECT_EQ(ElementReal(*b, 0, 2), 2.0);
  EXPECT_EQ(ArrayRefs(*a), 1);
  EXPECT_EQ(ArrayRefs(*b), 1);
}

TEST(ValueCopy, WriteThroughTheOwnerChangesTheSharedRecord) {
  ScopedValue a;
  WriteVariableSlot(*a, Real(1), MakeArrayIndex(0, 0));
  ScopedValue b;
  CopyValue(*b, *a);
  WriteVariableSlot(*a, Real(5), MakeArrayIndex(0, 0));
  EXPECT_EQ(b->array, a->array);
  EXPECT_EQ(ElementReal(*b, 0, 0), 5.0);
}

TEST(ValueCopy, PointerCopiesNeverOwnThePointee) {
  struct Counted : ValuePointee {
    int* deaths;
    explicit Counted(int* counter) : deaths(counter) {}
    ~Counted() override { ++*deaths; }
  };
  int deaths = 0;
  ScriptValue owner = MakeOwnedPointerValue(new Counted(&deaths));
  ScriptValue copy = MakeUndefinedValue();
  CopyValue(copy, owner);
  EXPECT_EQ(copy.flags & VALUE_FLAG_OWNS_POINTEE, 0u);
  ScriptValue constructed;
  CopyConstructValue(&constructed, owner);
  EXPECT_EQ(constructed.flags & VALUE_FLAG_OWNS_POINTEE, 0u);

  FreeValue(copy);
  FreeValue(constructed);
  EXPECT_EQ(deaths, 0);
  FreeValue(owner);
  EXPECT_EQ(deaths, 1);

  // Without bit 3 nothing is destroyed.
  Counted unowned(&deaths);
  ScriptValue borrowed = MakePointerValue(&unowned);
  FreeValue(borrowed);
  EXPECT_EQ(deaths, 1);
}

TEST(ValueCopy, ArgumentBlockHoldsCopies) {
  ScopedValue text("arg");
  ScriptValue number = Real(4);
  ScriptValue* sources[] = {&number, &*text};
  ScriptValue storage[2];
  ScriptValue* pointers[2];
  ArgumentBlock block{};
  CopyArgumentValues(block, 2, sources, storage, pointers);
  EXPECT_EQ(block.count, 2);
  EXPECT_EQ(block.pointers[0], &storage[0]);
  EXPECT_EQ(storage[0].real, 4.0);
  EXPECT_EQ(storage[1].string, text->string);
  EXPECT_EQ(StringRefs(*text), 2);
  FreeValue(storage[1]);
}

// ---------------------------------------------------------------------------
// Elements and slots

TEST(ValueArrays, WritingAnElementOfANumberMakesRowsUpToIt) {
  ScopedValue v(Real(42));
  WriteVariableSlot(*v, Real(8), MakeArrayIndex(2, 5));
  ASSERT_EQ(v->Kind(), KIND_ARRAY);
  EXPECT_EQ(ArrayRowCount(*v), 3);
  EXPECT_EQ(ArrayRowLength(*v, 0), 0);
  EXPECT_EQ(ArrayRowLength(*v, 1), 0);
  EXPECT_EQ(ArrayRowLength(*v, 2), 6);
  for (int column = 0; column < 5; ++column) {
    const ScriptValue* element = GetArrayElementPointer(*v, MakeArrayIndex(2, column));
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->Kind(), KIND_REAL);
    EXPECT_EQ(element->real, 0.0);
  }
  EXPECT_EQ(ElementReal(*v, 2, 5), 8.0);
  EXPECT_EQ(v->array->owner, &*v);
}

TEST(ValueArrays, GetArrayElementForWriteGrowsAndRefusesNegatives) {
  ScopedValue v;
  ScriptValue* element = GetArrayElementForWrite(*v, 64001);
  ASSERT_NE(element, nullptr);
  EXPECT_EQ(ArrayRowCount(*v), 3);
  EXPECT_EQ(ArrayRowLength(*v, 2), 2);
  EXPECT_EQ(GetArrayElementForWrite(*v, -1), nullptr);
  EXPECT_EQ(GetArrayElementForWrite(*v, ARRAY_INDEX_NONE), nullptr);
}

TEST(ValueArrays, GrowthBeyondTheAllocatorIsRefusedNotWrapped) {
  // 2^28 elements of 16 bytes would wrap a 32-bit size to 0.
  ScriptErrorCapture errors;
  ScopedValue value;
  ASSERT_NE(GetArrayElementForWrite(*value, 0), nullptr);
  SharedArray* array = value->array;
  EXPECT_EQ(GrowSharedArray(array, 0, (1 << 28) - 1), nullptr);
  EXPECT_EQ(GrowSharedArray(array, 0, INT32_MAX - 1), nullptr);
  EXPECT_TRUE(errors.Raised());
  EXPECT_EQ(ArrayRowLength(*value, 0), 1);
}

// Appending one element at a time grows rows and columns by more than one
// place; what the script sees (lengths, cleared gaps, copy on write) is as if
// each append had grown the array by exactly one.
TEST(ValueArrays, AppendingOneByOneKeepsLengthsContentsAndCopies) {
  constexpr int kCount = 100000;  // spans four rows of 32000
  ScopedValue v;
  for (int i = 0; i < kCount; ++i) WriteVariableSlot(*v, Real(i), i);
  ASSERT_EQ(ArrayRowCount(*v), 4);
  EXPECT_EQ(ArrayRowLength(*v, 0), 32000);
  EXPECT_EQ(ArrayRowLength(*v, 3), kCount - 3 * 32000);
  for (int i = 0; i < kCount; i += 997) EXPECT_EQ(ElementReal(*v, i / 32000, i % 32000), i);
  EXPECT_EQ(ElementReal(*v, 3, kCount - 3 * 32000 - 1), kCount - 1);

  // A gap written past the end reads as zeros, even where the block had
  // room left over from earlier growth.
  WriteVariableSlot(*v, Real(7), MakeArrayIndex(3, kCount - 3 * 32000 + 5));
  for (int gap = 0; gap < 5; ++gap) EXPECT_EQ(ElementReal(*v, 3, kCount - 3 * 32000 + gap), 0.0);

  ScopedValue copy;
  CopyValue(*copy, *v);
  WriteVariableSlot(*copy, Real(-1), 0);
  WriteVariableSlot(*copy, Real(-2), MakeArrayIndex(5, 0));
  EXPECT_EQ(ElementReal(*v, 0, 0), 0.0);
  EXPECT_EQ(ArrayRowCount(*v), 4);
  EXPECT_EQ(ArrayRowCount(*copy), 6);
  EXPECT_EQ(ArrayRowLength(*copy, 4), 0);
  EXPECT_EQ(ElementReal(*copy, 3, 5), 3 * 32000 + 5);
}

TEST(ValueArrays, WholeValueWithoutIndex) {
  ScopedValue slot;
  WriteVariableSlot(*slot, Real(3), ARRAY_INDEX_NONE);
  EXPECT_EQ(slot->Kind(), KIND_REAL);
  ScopedValue result;
  EXPECT_TRUE(ReadVariableSlot(*result, *slot, ARRAY_INDEX_NONE));
  EXPECT_EQ(result->real, 3.0);
}

TEST(ValueArrays, OutOfRangeSlotReadFillsTheIndexError) {
  ScopedValue a;
  for (int i = 0; i < 3; ++i) WriteVariableSlot(*a, Real(i), MakeArrayIndex(0, i));
  const struct {
    int row, column;
    int rowLength;
  } cases[] = {{0, 3, 3}, {4, 0, -1}};
  for (const auto& c : cases) {
    ArrayIndexError = {};
    ScopedValue result(MakeInt32Value(99));
    EXPECT_FALSE(ReadVariableSlot(*result, *a, MakeArrayIndex(c.row, c.column)));
    EXPECT_TRUE(ArrayIndexError.pending);
    EXPECT_EQ(ArrayIndexError.row, c.row);
    EXPECT_EQ(ArrayIndexError.column, c.column);
    EXPECT_EQ(ArrayIndexError.rowCount, 1);
    EXPECT_EQ(ArrayIndexError.rowLength, c.rowLength);
    EXPECT_EQ(result->Kind(), KIND_REAL);
    EXPECT_EQ(result->real, 0.0);
  }
}

TEST(ValueArrays, StoringAnElementOfTheSameArrayWhileItGrows) {
  // The source element lives in the row block that the growth moves.
  ScopedValue a;
  ScopedValue text("moved");
  WriteVariableSlot(*a, *text, MakeArrayIndex(0, 0));
  SetArrayElementValue(*a, *GetArrayElementPointer(*a, 0), MakeArrayIndex(0, 4000));
  EXPECT_STREQ(GetValueString(*GetArrayElementPointer(*a, MakeArrayIndex(0, 4000))), "moved");
  EXPECT_EQ(StringRefs(*text), 3);
}

TEST(ValueArrays, NestedArraysAreSharedByTheCopyAndReleasedWithTheLast) {
  ScopedValue text("inner");
  ScopedValue inner;
  WriteVariableSlot(*inner, *text, 0);
  ScopedValue outer;
  WriteVariableSlot(*outer, *inner, 0);
  ScopedValue copy;
  CopyValue(*copy, *outer);
  WriteVariableSlot(*copy, Real(1), MakeArrayIndex(0, 1));  // copy on write
  ASSERT_NE(copy->array, outer->array);
  EXPECT_EQ(GetArrayElementPointer(*copy, 0)->array, inner->array);
  EXPECT_EQ(ArrayRefs(*inner), 3);

  FreeValue(*outer);
  *outer = MakeUndefinedValue();
  FreeValue(*copy);
  *copy = MakeUndefinedValue();
  EXPECT_EQ(ArrayRefs(*inner), 1);
  FreeValue(*inner);
  *inner = MakeUndefinedValue();
  EXPECT_EQ(StringRefs(*text), 1);  // released recursively
}

TEST(ValueArrays, ElementReadErrors) {
  ScriptErrorCapture errors;
  ScopedValue a;
  WriteVariableSlot(*a, Real(1), MakeArrayIndex(1, 1));
  ScopedValue number(Real(1));
  ScriptValue unset = MakeUnsetValue();
  const struct {
    ScriptValue* value;
    int index;
    const char* message;
  } cases[] = {
      {&*number, 0, "trying to index variable that is not an array"},
      {&*a, MakeArrayIndex(5, 0), "first index out of bounds request 5 maximum size is 2"},
      {&*a, MakeArrayIndex(-1, 0), "first index out of bounds request -1 maximum size is 2"},
      {&*a, MakeArrayIndex(0, 0), "second index out of bounds request 0,0 maximum size is 2"},
      {&*a, MakeArrayIndex(1, 2), "second index out of bounds request 1,2 maximum size is 2"},
  };
  for (const auto& c : cases) {
    errors.Clear();
    EXPECT_EQ(ReadArrayElement(*c.value, c.index), nullptr);
    EXPECT_EQ(errors.Message(), c.message);
  }
  errors.Clear();
  EXPECT_EQ(ReadArrayElement(*a, MakeArrayIndex(1, 1))->real, 1.0);
  EXPECT_FALSE(errors.Raised());

  EXPECT_EQ(GetArrayElementPointer(unset, 0), nullptr);
  EXPECT_EQ(errors.Message(), "ARRAY argument is unset");
}

TEST(ValueArrays, IndexingANonArraySlotReadsTheWholeValue) {
  ScriptErrorCapture errors;
  ScopedValue slot(Real(6));
  ScopedValue result;
  EXPECT_TRUE(ReadVariableSlot(*result, *slot, MakeArrayIndex(0, 1)));
  EXPECT_EQ(errors.Message(), "trying to index a variable which is not an array");
  EXPECT_EQ(result->real, 6.0);
}

TEST(ValueDeathTest, ScriptErrorEndsTheProcessOutsideAGameChange) {
  HeadlessMode = true;
  EXPECT_EXIT(
      {
        StderrConsole console;
        OutputConsole = &console;
        ScriptValue number = MakeRealValue(1);
        ReadArrayElement(number, 0);
      },
      testing::ExitedWithCode(1), "trying to index variable that is not an array");
}

// ---------------------------------------------------------------------------
// Reference counts under several threads (the collector's thread releases
// strings and arrays while the main thread copies them).

TEST(ValueThreads, ReferenceCountsSurviveConcurrentCopyAndRelease) {
  ScopedValue text("shared");
  ScopedValue array;
  WriteVariableSlot(*array, Real(1), 0);
  constexpr int kThreads = 4;
  constexpr int kRounds = 50000;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < kRounds; ++i) {
        ScriptValue a, b;
        CopyConstructValue(&a, *text);
        CopyConstructValue(&b, *array);
        FreeValue(a);
        FreeValue(b);
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(StringRefs(*text), 1);
  EXPECT_EQ(ArrayRefs(*array), 1);
}

}  // namespace
