// The text form of lists and maps: the exact hexadecimal texts, the older
// layouts and the colon form that readers still accept, and the refusal of
// damaged texts (saved texts are user-editable).
#include "runtime/DataStructures/DsTextForm.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/DataStructures/DsList.h"
#include "runtime/DataStructures/DsMap.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Support/Stream.h"
#include "tests/unit/DsTestSupport.h"

namespace {

std::string TakeText(char* text) {
  std::string copy = text != nullptr ? text : "";
  MEM_FREE(text);
  return copy;
}

// Hex of little-endian numbers, for building texts by hand.
std::string Hex32(uint32_t number) {
  char text[9];
  snprintf(text, sizeof(text), "%02X%02X%02X%02X", number & 255, (number >> 8) & 255, (number >> 16) & 255,
           number >> 24);
  return text;
}
std::string HexReal(double number) {
  uint64_t bits;
  memcpy(&bits, &number, 8);
  return Hex32(uint32_t(bits)) + Hex32(uint32_t(bits >> 32));
}
std::string HexString(const std::string& text) {
  std::string hex = Hex32(uint32_t(text.size()));
  for (unsigned char c : text) {
    char pair[3];
    snprintf(pair, sizeof(pair), "%02X", c);
    hex += pair;
  }
  return hex;
}

class DsTextFormTest : public DsTest {
 protected:
  CDS_List& NewList() { return *FindDsList(CreateDsListDirect()); }
  CDS_Map& NewMap() { return *FindDsMap(CreateDsMapDirect()); }
};

// ---------------------------------------------------------------------------
// Exact texts

TEST_F(DsTextFormTest, WritersGiveTheKnownTexts) {
  CDS_List& empty = NewList();
  EXPECT_EQ(TakeText(empty.Write()), "2E01000000000000");

  CDS_List& list = NewList();
  ScopedValue ab("ab");
  list.Add(MakeRealValue(1));
  list.Add(*ab);
  EXPECT_EQ(TakeText(list.Write()), "2E0100000200000000000000000000000000F03F01000000020000006162");

  CDS_Map& map = NewMap();
  ScopedValue a("a");
  map.Add(*a, MakeRealValue(5));
  EXPECT_EQ(TakeText(map.Write()), "9201000001000000010000000100000061000000000000000000001440");
}

TEST_F(DsTextFormTest, ValuesRoundTripWithTheirKinds) {
  CDS_List& list = NewList();
  ScopedValue ab("ab");
  ScopedValue array(MakeNumberArray({1, 2}).value());
  ScopedValue empty("");
  list.Add(MakeRealValue(1));
  list.Add(*ab);
  list.Add(MakeInt32Value(7));
  list.Add(MakeInt64Value(-1));
  list.Add(MakeUndefinedValue());
  list.Add(MakeBoolValue(true));
  list.Add(*array);
  list.Add(*empty);
  const std::string text = TakeText(list.Write());

  CDS_List& copy = NewList();
  ASSERT_TRUE(copy.Read(text.c_str(), false));
  ASSERT_EQ(copy.Count(), 8);
  const ValueKind kinds[] = {KIND_REAL,      KIND_STRING, KIND_INT32, KIND_INT64,
                             KIND_UNDEFINED, KIND_BOOL,   KIND_ARRAY, KIND_STRING};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(copy.GetItem(i)->kind, uint32_t(kinds[i])) << i;
  EXPECT_EQ(copy.GetItem(0)->real, 1);
  EXPECT_EQ(TextOf(*copy.GetItem(1)), "ab");
  EXPECT_EQ(copy.GetItem(2)->int32, 7);
  EXPECT_EQ(copy.GetItem(3)->int64, -1);
  EXPECT_EQ(ArrayRowLength(*copy.GetItem(6), 0), 2);
  EXPECT_EQ(copy.GetItem(6)->array->rows[0].elements[1].real, 2);
  EXPECT_EQ(TakeText(copy.Write()), text);
}

TEST_F(DsTextFormTest, MarksAreNotWritten) {
  CDS_List& list = NewList();
  list.Add(MakeRealValue(3));
  list.GetItem(0)->kind |= DS_MARK_MAP;
  const std::string text = TakeText(list.Write());
  EXPECT_EQ(text, "2E0100000100000000000000" + HexReal(3));
  // An edited text that smuggles a mark in does not make the list own map 0.
  const int32_t map = CreateDsMapDirect();
  CDS_List& read = NewList();
  ASSERT_TRUE(read.Read(("2E0100000100000000000080" + HexReal(map)).c_str(), false));
  EXPECT_EQ(read.GetItem(0)->kind, uint32_t(KIND_REAL));
  read.Clear();
  EXPECT_NE(FindDsMap(map), nullptr);
}

// ---------------------------------------------------------------------------
// Older forms

TEST_F(DsTextFormTest, OlderCodesAndTheLegacyLayout) {
  const struct {
    std::string text;
    bool legacy;
    ValueKind kind;
    double real;
    const char* string;
  } cases[] = {
      // Code 301: the older layout, reals and texts as now.
      {"2D010000" + Hex32(1) + Hex32(0) + HexReal(2.5), false, KIND_REAL, 2.5, ""},
      {"2D010000" + Hex32(1) + Hex32(1) + HexString("xy"), false, KIND_STRING, 0, "xy"},
      // Code 301: an int32 named without payload keeps its kind as 0.
      {"2D010000" + Hex32(1) + Hex32(7), false, KIND_INT32, 0, ""},
      // The legacy flag: kind, real and text always present.
      {"2E010000" + Hex32(1) + Hex32(0) + HexReal(2.5) + HexString(""), true, KIND_REAL, 2.5, ""},
      {"2E010000" + Hex32(1) + Hex32(1) + HexReal(0) + HexString("abc"), true, KIND_STRING, 0, "abc"},
      // Lower-case digits.
      {"2e010000010000000000000000000000000004c0", false, KIND_REAL, -2.5, ""},
  };
  for (const auto& c : cases) {
    CDS_List& list = NewList();
    ASSERT_TRUE(list.Read(c.text.c_str(), c.legacy)) << c.text;
    ASSERT_EQ(list.Count(), 1) << c.text;
    const ScriptValue& item = *list.GetItem(0);
    EXPECT_EQ(item.Kind(), c.kind) << c.text;
    if (c.kind == KIND_STRING) EXPECT_EQ(TextOf(item), c.string) << c.text;
    else if (c.kind == KIND_REAL) EXPECT_EQ(item.real, c.real) << c.text;
    else EXPECT_EQ(item.int64, 0) << c.text;
  }
}

TEST_F(DsTextFormTest, OtherKindsTextsAreRefusedAndChangeNothing) {
  CDS_List& list = NewList();
  list.Add(MakeRealValue(9));
  const char* texts[] = {"66000000" "00000000", "9201000000000000", "", "2E", "zz"};
  for (const char* text : texts) {
    EXPECT_FALSE(list.Read(text, false)) << text;
    ASSERT_EQ(list.Count(), 1) << text;
  }
  EXPECT_EQ(debugOutput.text, "");  // not damaged, just not a list
  const int32_t index = CreateDsListDirect();
  CallBuiltin("ds_list_read", {index, "6600000000000000"});
  EXPECT_FALSE(errors.Raised());
}

TEST_F(DsTextFormTest, MapReaderFormsAndItsClearFirstRule) {
  CDS_Map& map = NewMap();
  ScopedValue a("a"), b("b");
  ASSERT_TRUE(map.Read("9201000001000000010000000100000061000000000000000000001440", false));
  EXPECT_EQ(map.Find(*a)->value.real, 5);

  ASSERT_TRUE(map.Read("1:61,4014000000000000", false));
  EXPECT_EQ(map.Size(), 1);
  EXPECT_EQ(map.Find(*a)->value.real, 5);

  ASSERT_TRUE(map.Read("3:62,63,1:61,3FF0000000000000", false));
  EXPECT_EQ(map.Size(), 2);
  EXPECT_EQ(TextOf(map.Find(*b)->value), "c");
  EXPECT_EQ(map.Find(*a)->value.real, 1);

  // A colon-form key that repeats gives two entries; a trailing separator
  // ends the form.
  ASSERT_TRUE(map.Read("0:3FF,4,0:3FF,5,", false));
  EXPECT_EQ(map.Size(), 2);

  // Code 401 reads like 402; a repeated key keeps its first value.
  const std::string twice = "91010000" + Hex32(2) + Hex32(0) + HexReal(1) + Hex32(0) + HexReal(2) + Hex32(0) +
                            HexReal(1) + Hex32(0) + HexReal(3);
  ASSERT_TRUE(map.Read(twice.c_str(), false));
  EXPECT_EQ(map.Size(), 1);
  EXPECT_EQ(map.Find(MakeRealValue(1))->value.real, 2);

  for (const char* refused : {"", "9", "2E01000000000000"}) {
    EXPECT_FALSE(map.Read(refused, false)) << refused;
    EXPECT_EQ(map.Size(), 0) << refused;
    map.Add(MakeRealValue(1), MakeRealValue(1));
  }
  EXPECT_FALSE(map.Read(nullptr, false));
  EXPECT_EQ(debugOutput.text, "");
}

TEST_F(DsTextFormTest, ColonFields) {
  const struct {
    const char* text;
    double real;
    const char* rest;
  } reals[] = {
      {"4014000000000000", 5.0, ""},
      {"4014", 5.0, ""},                       // missing bytes are 0
      {"3FF00000000000001234,x", 1.0, ",x"},   // digits past 16 ignored
      {"3ff0000000000000:", 1.0, ":"},
  };
  for (const auto& c : reals) {
    const char* cursor = c.text;
    double real = 0;
    ASSERT_TRUE(ReadColonReal(&cursor, &real)) << c.text;
    EXPECT_EQ(real, c.real) << c.text;
    EXPECT_STREQ(cursor, c.rest) << c.text;
  }
  const char* cursor = "6162632,";
  char* text = nullptr;
  ASSERT_TRUE(ReadColonString(&cursor, &text));
  EXPECT_STREQ(text, "abc");  // the odd last digit is ignored
  EXPECT_STREQ(cursor, ",");
  MEM_FREE(text);
  cursor = "4G";
  double real = 0;
  EXPECT_FALSE(ReadColonReal(&cursor, &real));
  cursor = "6G";
  EXPECT_FALSE(ReadColonString(&cursor, &text));
  EXPECT_EQ(text, nullptr);
}

// ---------------------------------------------------------------------------
// Damaged texts

TEST_F(DsTextFormTest, DamagedListTextsAreRefusedWithoutAHalfBuiltList) {
  const std::string realItem = Hex32(0) + HexReal(1);
  const std::string cases[] = {
      "2E010000",                                        // no count
      "2E010000" + Hex32(2) + realItem,                  // count larger than the items
      "2E010000" + Hex32(0x7FFFFFFF),                    // a count no memory could hold
      "2E010000" + Hex32(0xFFFFFFFF),                    // a negative count
      "2E010000" + Hex32(1) + Hex32(0) + "000000",       // a real cut short
      "2E010000" + Hex32(1) + Hex32(1) + Hex32(10) + "6162",   // text longer than the data
      "2E010000" + Hex32(1) + Hex32(1) + "0100",         // text length cut short
      "2E010000" + Hex32(1) + Hex32(2) + Hex32(3) + Hex32(1) + realItem,  // array rows missing
      "2E010000" + Hex32(1) + Hex32(2) + Hex32(1) + Hex32(0xFFFFFFF0),    // negative row length
      "2E010000" + Hex32(1) + Hex32(7) + "01",           // int32 cut short
      "2E010000" + Hex32(1) + Hex32(10) + "01020304",    // int64 cut short
      "2E010000" + Hex32(1) + Hex32(0) + HexReal(1) + "",  // legacy: text missing (read with the flag)
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const bool legacy = i == std::size(cases) - 1;
    CDS_List& list = NewList();
    ScopedValue kept("kept");
    list.Add(*kept);
    debugOutput.text.clear();
    EXPECT_FALSE(list.Read(cases[i].c_str(), legacy)) << cases[i];
    ASSERT_EQ(list.Count(), 1) << cases[i];
    EXPECT_EQ(TextOf(*list.GetItem(0)), "kept") << cases[i];
    EXPECT_EQ(debugOutput.text, "ds_list_read: the text is damaged or incomplete and was not read\n") << cases[i];
  }
  EXPECT_FALSE(errors.Raised());
}

TEST_F(DsTextFormTest, DamagedMapTextsLeaveTheMapEmpty) {
  const std::string cases[] = {
      "92010000" + Hex32(3) + Hex32(0) + HexReal(1) + Hex32(0) + HexReal(2),  // one pair of three
      "92010000" + Hex32(1) + Hex32(0) + HexReal(1),                           // value missing
      "92010000" + Hex32(0x40000000),
      "1:61",      // colon form: no value after the key
      "1:61,",     // colon form: the value field is empty but present: a real 0, accepted below
      "1",         // not a colon form, too short
      "1:6G,4014", // a character that is no hex digit
  };
  const bool accepted[] = {false, false, false, false, true, false, false};
  for (size_t i = 0; i < std::size(cases); ++i) {
    CDS_Map& map = NewMap();
    map.Add(MakeRealValue(1), MakeRealValue(1));
    EXPECT_EQ(map.Read(cases[i].c_str(), false), accepted[i]) << cases[i];
    EXPECT_EQ(map.Size(), accepted[i] ? 1 : 0) << cases[i];
  }
  EXPECT_FALSE(errors.Raised());
}

TEST_F(DsTextFormTest, DeepOrSelfContainingArraysStayBounded) {
  // An array that holds itself is written once, its recurrence without rows.
  ScopedValue array(MakeNumberArray({1}).value());
  ScriptValue* element = GetArrayElementPointer(*array, 0);
  CopyValue(*element, *array);  // the array now holds itself
  CDS_List& list = NewList();
  list.Add(*array);
  const std::string text = TakeText(list.Write());
  EXPECT_EQ(text, "2E010000" + Hex32(1) + Hex32(2) + Hex32(1) + Hex32(1) + Hex32(2) + Hex32(0));
  AssignValueUndefined(*GetArrayElementPointer(*array, 0));  // break the cycle

  // Nesting past the limit is refused on reading.
  std::string deep = "2E010000" + Hex32(1);
  for (int i = 0; i <= kDsMaxArrayNesting; ++i) deep += Hex32(2) + Hex32(1) + Hex32(1);
  deep += Hex32(5);
  EXPECT_FALSE(list.Read(deep.c_str(), false));
  EXPECT_EQ(list.Count(), 1);
}

TEST_F(DsTextFormTest, BuiltinsWriteAndRead) {
  const int32_t list = CreateDsListDirect();
  CallBuiltin("ds_list_add", {list, 1, "ab"});
  const std::string text = CallBuiltin("ds_list_write", {list}).Text();
  EXPECT_EQ(text, "2E0100000200000000000000000000000000F03F01000000020000006162");
  const int32_t copy = CreateDsListDirect();
  CallBuiltin("ds_list_read", {copy, text.c_str()});
  EXPECT_EQ(CallBuiltin("ds_list_size", {copy}).Real(), 2);
  const std::string legacyText = "2E010000" + Hex32(1) + Hex32(1) + HexReal(0) + HexString("abc");
  CallBuiltin("ds_list_read", {copy, legacyText.c_str(), 1});
  EXPECT_EQ(CallBuiltin("ds_list_find_value", {copy, 0}).Text(), "abc");
  // Without the flag the real's zero bytes read as the length of an empty text.
  CallBuiltin("ds_list_read", {copy, legacyText.c_str()});
  EXPECT_EQ(CallBuiltin("ds_list_find_value", {copy, 0}).Kind(), KIND_STRING);
  EXPECT_EQ(CallBuiltin("ds_list_find_value", {copy, 0}).Text(), "");

  const int32_t map = CreateDsMapDirect();
  CallBuiltin("ds_map_add", {map, "a", 5});
  const std::string mapText = CallBuiltin("ds_map_write", {map}).Text();
  EXPECT_EQ(mapText, "9201000001000000010000000100000061000000000000000000001440");
  CallBuiltin("ds_map_read", {map, ""});
  EXPECT_EQ(CallBuiltin("ds_map_size", {map}).Real(), 0);
  CallBuiltin("ds_map_read", {map, mapText.c_str(), 1});
  EXPECT_EQ(CallBuiltin("ds_map_find_value", {map, "a"}).Real(), 5);
  EXPECT_FALSE(errors.Raised());
}

}  // namespace
