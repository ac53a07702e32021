// JSON and ds maps: the writer's exact texts, the reader's conversions, the
// wrapping rules of json_decode, and bad or hostile texts.
#include <json-c/json.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "runtime/DataStructures/DsList.h"
#include "runtime/DataStructures/DsMap.h"
#include "runtime/Function/Function_Json.h"
#include "runtime/IO/JsonMap.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/ScriptObjects/KVObject.h"
#include "runtime/ScriptObjects/ScriptRef.h"
#include "runtime/Variable/VariableNames.h"
#include "tests/fuzz/JsonDecodeFuzz.h"
#include "tests/unit/DsTestSupport.h"

namespace {

class JsonMapTest : public DsTest {
 protected:
  void SetUp() override {
    DsTest::SetUp();
    int index = -1;
    if (!FindFunctionIndex("json_encode", &index)) RegisterJsonFunctions();
  }

  static int32_t NewMap() { return CreateDsMapDirect(); }
  static int32_t NewList() { return CreateDsListDirect(); }
  static void Put(int32_t map, const char* key, const ScriptValue& value) {
    ScopedValue name(key);
    FindDsMap(map)->Add(name.value, value);
  }
  static void PutText(int32_t map, const char* key, const char* text) {
    ScopedValue value(text);
    Put(map, key, value.value);
  }
  static ScriptValue Marked(int32_t index, uint32_t mark) {
    ScriptValue value = MakeRealValue(index);
    value.kind |= mark;
    return value;
  }
  static std::string Encode(int32_t map) {
    char* text = EncodeDsMapAsJson(map);
    std::string copy = text != nullptr ? text : "<none>";
    MEM_FREE(text);
    return copy;
  }
  // The member of a decoded map (null when absent).
  static const ScriptValue* Member(int32_t map, const char* key) {
    ScopedValue name(key);
    const MapEntry* entry = FindDsMap(map)->Find(name.value);
    return entry != nullptr ? &entry->value : nullptr;
  }
  static std::string MemberText(int32_t map, const char* key) {
    const ScriptValue* value = Member(map, key);
    return value != nullptr ? TextOf(*value) : "<absent>";
  }
};

// ---------------------------------------------------------------------------
// Writing

TEST_F(JsonMapTest, OneMemberOfEveryKindHasItsFixedText) {
  struct Case {
    const char* name;
    ScriptValue value;
    const char* expected;
  };
  ScopedValue text("hi");
  const Case cases[] = {
      {"real", MakeRealValue(1.5), "{ \"a\": 1.500000 }"},
      {"tenth", MakeRealValue(0.1), "{ \"a\": 0.100000 }"},
      {"negative", MakeRealValue(-2.0), "{ \"a\": -2.000000 }"},
      {"string", text.value, "{ \"a\": \"hi\" }"},
      {"int32", MakeInt32Value(-7), "{ \"a\": -7 }"},
      {"int64 keeps its low 32 bits", MakeInt64Value((int64_t(1) << 32) + 5), "{ \"a\": 5 }"},
      {"true", MakeBoolValue(true), "{ \"a\": true }"},
      {"false", MakeBoolValue(false), "{ \"a\": false }"},
      {"undefined", MakeUndefinedValue(), "{ \"a\": null }"},
      {"not-a-number", MakeRealValue(NAN), "{ \"a\": NaN }"},
      {"infinity", MakeRealValue(-INFINITY), "{ \"a\": -Infinity }"},
  };
  for (const Case& c : cases) {
    const int32_t map = NewMap();
    Put(map, "a", c.value);
    EXPECT_EQ(Encode(map), c.expected) << c.name;
  }
}

TEST_F(JsonMapTest, EmptyStructuresAndNestingUseTheSpacedLayout) {
  EXPECT_EQ(Encode(NewMap()), "{ }");

  const int32_t outer = NewMap();
  const int32_t list = NewList();
  FindDsList(list)->Add(MakeRealValue(1));
  ScopedValue text("x");
  FindDsList(list)->Add(text.value);
  Put(outer, "l", Marked(list, DS_MARK_LIST));
  EXPECT_EQ(Encode(outer), "{ \"l\": [ 1.000000, \"x\" ] }");

  const int32_t empty = NewMap();
  Put(empty, "e", Marked(NewList(), DS_MARK_LIST));
  EXPECT_EQ(Encode(empty), "{ \"e\": [ ] }");

  const int32_t parent = NewMap();
  const int32_t child = NewMap();
  Put(child, "k", MakeRealValue(2));
  Put(parent, "m", Marked(child, DS_MARK_MAP));
  EXPECT_EQ(Encode(parent), "{ \"m\": { \"k\": 2.000000 } }");
}

TEST_F(JsonMapTest, OnlyTheMarkMakesAnIndexANestedStructure) {
  const int32_t list = NewList();
  FindDsList(list)->Add(MakeRealValue(9));
  const int32_t marked = NewMap();
  const int32_t plain = NewMap();
  Put(marked, "l", Marked(list, DS_MARK_LIST));
  Put(plain, "l", MakeRealValue(list));
  EXPECT_EQ(Encode(marked), "{ \"l\": [ 9.000000 ] }");
  EXPECT_EQ(Encode(plain), "{ \"l\": 0.000000 }");

  // A mark naming nothing (or another kind's table) writes null.
  const int32_t dangling = NewMap();
  Put(dangling, "m", Marked(77, DS_MARK_MAP));
  EXPECT_EQ(Encode(dangling), "{ \"m\": null }");
}

TEST_F(JsonMapTest, TextsKeepUtf8AndEscapeOnlyTheFixedSet) {
  const int32_t map = NewMap();
  PutText(map, "s", "q\"b\\s/\b\t\n\r\x01\x0c\x1f \xC3\xA9");
  EXPECT_EQ(Encode(map), "{ \"s\": \"q\\\"b\\\\s\\/\\b\\t\\n\\r\\u0001\\u000c\\u001f \xC3\xA9\" }");
}

TEST_F(JsonMapTest, HugeRealsAreWrittenInFull) {
  const int32_t map = NewMap();
  Put(map, "a", MakeRealValue(-1e300));
  char expected[400];
  std::snprintf(expected, sizeof expected, "{ \"a\": %lf }", -1e300);
  EXPECT_EQ(Encode(map), expected);
  EXPECT_GT(std::string(expected).size(), 300u);
}

TEST_F(JsonMapTest, NonStringKeysAreWrittenAsTheirText) {
  const int32_t map = NewMap();
  FindDsMap(map)->Add(MakeRealValue(3), MakeRealValue(4));
  EXPECT_EQ(Encode(map), "{ \"3\": 4.000000 }");
}

TEST_F(JsonMapTest, ArraysAreFlattenedRowByRow) {
  ScopedValue array;
  WriteVariableSlot(array.value, MakeRealValue(1), MakeArrayIndex(0, 0));
  WriteVariableSlot(array.value, MakeRealValue(2), MakeArrayIndex(0, 1));
  WriteVariableSlot(array.value, MakeRealValue(3), MakeArrayIndex(1, 0));
  const int32_t map = NewMap();
  Put(map, "a", array.value);
  EXPECT_EQ(Encode(map), "{ \"a\": [ 1.000000, 2.000000, 3.000000 ] }");
}

TEST_F(JsonMapTest, StructsBecomeObjectsOfTheirMembers) {
  ClearVariableNameTables();
  InitVariableNameTables(0, 0, 0);
  ScopedValue holder;
  SetValueNewObject(holder.value);
  holder.value.object->AddReal("hp", 3, 0);
  const int32_t map = NewMap();
  Put(map, "s", holder.value);
  EXPECT_EQ(Encode(map), "{ \"s\": { \"hp\": 3.000000 } }");
}

TEST_F(JsonMapTest, StructuresThatContainThemselvesEndInNull) {
  const int32_t map = NewMap();
  Put(map, "self", Marked(map, DS_MARK_MAP));
  EXPECT_EQ(Encode(map), "{ \"self\": null }");

  const int32_t list = NewList();
  FindDsList(list)->Add(Marked(list, DS_MARK_LIST));
  const int32_t holder = NewMap();
  Put(holder, "l", Marked(list, DS_MARK_LIST));
  EXPECT_EQ(Encode(holder), "{ \"l\": [ null ] }");
  // Break the cycles before the tables are destroyed.
  FindDsMap(map)->Delete(ScopedValue("self").value);
  FindDsList(list)->Replace(0, MakeRealValue(0));
}

TEST_F(JsonMapTest, JsonEncodeOfAMissingMapIsEmpty) {
  const int32_t map = NewMap();
  Put(map, "a", MakeRealValue(1));
  EXPECT_EQ(CallBuiltin("json_encode", {map}).Text(), "{ \"a\": 1.000000 }");
  DsMutexLock lock;
  DsMapTable.Destroy(map);
  EXPECT_EQ(CallBuiltin("json_encode", {map}).Text(), "");
  EXPECT_EQ(CallBuiltin("json_encode", {-1}).Text(), "");
  EXPECT_FALSE(errors.Raised());
}

TEST_F(JsonMapTest, DsMapToJsonLeavesTheTextAloneForAMissingMap) {
  char* text = DuplicateString("old");
  EXPECT_FALSE(DsMapToJson(42, &text));
  EXPECT_STREQ(text, "old");
  EXPECT_TRUE(DsMapToJson(NewMap(), &text));
  EXPECT_STREQ(text, "{ }");
  MEM_FREE(text);
}

// ---------------------------------------------------------------------------
// Reading

TEST_F(JsonMapTest, NullsAreDroppedFromObjectsAndKeptInArrays) {
  const int32_t map = JsonToDsMap("{ \"a\": null, \"b\": [ null ], \"t\": true, \"f\": false, \"n\": 12 }", -1);
  ASSERT_GE(map, 0);
  EXPECT_EQ(Member(map, "a"), nullptr);
  const ScriptValue* b = Member(map, "b");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->kind, DS_MARK_LIST | KIND_REAL);
  const CDS_List* list = FindDsList(int32_t(b->real));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->Count(), 1);
  EXPECT_EQ(list->GetItem(0)->Kind(), KIND_UNDEFINED);
  EXPECT_EQ(Member(map, "t")->real, 1.0);
  EXPECT_EQ(Member(map, "f")->real, 0.0);
  EXPECT_EQ(Member(map, "n")->kind, uint32_t(KIND_REAL));
  EXPECT_EQ(Member(map, "n")->real, 12.0);
}

TEST_F(JsonMapTest, NestedObjectsBecomeOwnedMapsThatRoundTrip) {
  const char* text = "{ \"m\": { \"k\": [ 1.500000, { \"z\": \"w\" } ] } }";
  const int32_t map = JsonToDsMap(text, -1);
  ASSERT_GE(map, 0);
  const ScriptValue* m = Member(map, "m");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->kind, DS_MARK_MAP | KIND_REAL);
  EXPECT_GT(int32_t(m->real), map);  // the outer map takes its slot first
  EXPECT_EQ(Encode(map), text);

  // Destroying the outer map takes every nested structure with it.
  const int32_t before = CountDsMaps();
  {
    DsMutexLock lock;
    DsMapTable.Destroy(map);
  }
  EXPECT_EQ(CountDsMaps(), before - 3);
  EXPECT_EQ(CountDsLists(), 0);
}

TEST_F(JsonMapTest, FillingAnExistingMapKeepsItsKeysAndDropsRefusedStructures) {
  const int32_t map = NewMap();
  PutText(map, "keep", "mine");
  EXPECT_EQ(JsonToDsMap("{ \"keep\": { \"x\": 1 }, \"new\": 2 }", map), -1);
  EXPECT_EQ(MemberText(map, "keep"), "mine");
  EXPECT_EQ(Member(map, "new")->real, 2.0);
  EXPECT_EQ(CountDsMaps(), 1);  // the map made for the refused "keep" is gone
}

TEST_F(JsonMapTest, TextsThatAreNotOneObjectGiveNoMap) {
  const char* const texts[] = {"", "[1, 2]", "\"text\"", "12", "{ \"a\": }", "{", "nul", "{ \"a\": [1, }"};
  for (const char* text : texts) EXPECT_EQ(JsonToDsMap(text, -1), -1) << text;
  EXPECT_EQ(JsonToDsMap(nullptr, -1), -1);
  EXPECT_EQ(CountDsMaps(), 0);
  EXPECT_EQ(CountDsLists(), 0);
}

TEST_F(JsonMapTest, DeepNestingIsReadUpToTheLimitAndWrittenBackReadably) {
  auto nestedArrays = [](int depth) {
    return "{ \"a\": " + std::string(size_t(depth), '[') + std::string(size_t(depth), ']') + " }";
  };
  EXPECT_GE(JsonToDsMap(nestedArrays(100).c_str(), -1), 0);
  EXPECT_EQ(JsonToDsMap(nestedArrays(2 * kJsonMaxDepth).c_str(), -1), -1);

  // A chain of maps deeper than the limit is cut, and the text still reads.
  int32_t inner = NewMap();
  for (int i = 0; i < kJsonMaxDepth + 50; ++i) {
    const int32_t outer = NewMap();
    Put(outer, "n", Marked(inner, DS_MARK_MAP));
    inner = outer;
  }
  char* text = EncodeDsMapAsJson(inner);
  EXPECT_GE(JsonToDsMap(text, -1), 0);
  MEM_FREE(text);
}

// ---------------------------------------------------------------------------
// json_decode

TEST_F(JsonMapTest, JsonDecodeWrapsWhatIsNotAnObject) {
  struct Case {
    const char* text;
    const char* expectedDefault;  // null: "default" holds a nested list
  };
  const Case cases[] = {
      {"hello", "hello"},
      {"123", "123"},
      {"  { a: 1  ", "  { a: 1  "},  // broken object: kept as text
      {"", ""},
      {"[1, 2]", nullptr},
      {" \t[ 3 ]\n", nullptr},
  };
  for (const Case& c : cases) {
    const int32_t map = int32_t(CallBuiltin("json_decode", {c.text}).Real());
    ASSERT_GE(map, 0) << c.text;
    const ScriptValue* value = Member(map, "default");
    ASSERT_NE(value, nullptr) << c.text;
    if (c.expectedDefault != nullptr) {
      EXPECT_EQ(value->Kind(), KIND_STRING) << c.text;
      EXPECT_EQ(TextOf(*value), c.expectedDefault) << c.text;
    } else {
      EXPECT_EQ(value->kind, DS_MARK_LIST | KIND_REAL) << c.text;
    }
  }
}

TEST_F(JsonMapTest, JsonDecodeParsesObjectsAndSkipsAByteOrderMark) {
  const int32_t plain = int32_t(CallBuiltin("json_decode", {" { \"a\": \"b\" } "}).Real());
  EXPECT_EQ(MemberText(plain, "a"), "b");
  EXPECT_EQ(Member(plain, "default"), nullptr);
  const int32_t marked = int32_t(CallBuiltin("json_decode", {"\xEF\xBB\xBF{ \"a\": 2 }"}).Real());
  ASSERT_GE(marked, 0);
  EXPECT_EQ(Member(marked, "a")->real, 2.0);
}

TEST_F(JsonMapTest, JsonDecodeOfANumberKeepsTwoDecimalsAsText) {
  const int32_t map = int32_t(CallBuiltin("json_decode", {3.14159}).Real());
  EXPECT_EQ(MemberText(map, "default"), "3.14");
  // Far wider than any fixed text buffer.
  const int32_t huge = int32_t(CallBuiltin("json_decode", {1e300}).Real());
  char expected[400];
  std::snprintf(expected, sizeof expected, "%.2f", 1e300);
  EXPECT_EQ(MemberText(huge, "default"), expected);
}

TEST_F(JsonMapTest, JsonDecodeGivesMinusOneWhenEvenTheWrappedTextFails) {
  // A quote inside a plain word breaks the string wrapper too.
  EXPECT_EQ(CallBuiltin("json_decode", {"say \"hi"}).Real(), -1.0);
  EXPECT_EQ(CountDsMaps(), 0);
}

TEST_F(JsonMapTest, FuzzBodySurvivesHandMadeBadInputs) {
  const std::string inputs[] = {
      "",
      std::string("{\"a\":\"\0\"}", 9),
      "{ \"a\": [ [ [ [ { \"b\": null } ] ] ] ], \"a\": 1 }",
      std::string(5000, '['),
      std::string(5000, '{'),
      "{ \"\\ud800\": \"\\udfff\" }",
      "{ \"n\": 1e999, \"m\": -1e999, \"x\": NaN, \"i\": 99999999999999999999999 }",
      "\xEF\xBB",
      "\xEF\xBB\xBF",
      "{ \"k\": \"\xFF\xFE\" }",
  };
  for (const std::string& input : inputs) {
    EXPECT_TRUE(RunJsonDecodeInput(reinterpret_cast<const uint8_t*>(input.data()), input.size()))
        << input.substr(0, 40);
  }
  EXPECT_EQ(CountDsMaps(), 0);
  EXPECT_EQ(CountDsLists(), 0);
}

}  // namespace
