// The string built-ins and the UTF-8 routines beneath them: character
// positions, the byte built-ins, search and replace, formatting, case mapping
// without touching the process locale, and texts cut short inside a
// character.
#include "runtime/Function/Function_String.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "runtime/Base/Utf8.h"
#include "runtime/Platform/MemoryManager.h"
#include "tests/unit/BuiltinTestSupport.h"

namespace {

struct TextCase {
  const char* name;
  std::vector<Arg> args;
  std::string expected;
};

struct NumberCase {
  const char* name;
  std::vector<Arg> args;
  double expected;
};

std::string Describe(const char* name, const std::vector<Arg>& args) {
  std::string text = std::string(name) + "(";
  for (size_t i = 0; i < args.size(); ++i) {
    const ScriptValue& v = args[i].value();
    text += i ? ", " : "";
    text += v.Kind() == KIND_STRING ? "\"" + std::string(GetValueString(v) ? GetValueString(v) : "") + "\""
                                    : std::to_string(v.real);
  }
  return text + ")";
}

void ExpectTexts(const std::vector<TextCase>& cases) {
  for (const TextCase& c : cases) {
    const CallResult result = CallBuiltin(c.name, c.args);
    EXPECT_EQ(result.Kind(), KIND_STRING) << Describe(c.name, c.args);
    EXPECT_EQ(result.Text(), c.expected) << Describe(c.name, c.args);
  }
}

void ExpectNumbers(const std::vector<NumberCase>& cases) {
  for (const NumberCase& c : cases) {
    const CallResult result = CallBuiltin(c.name, c.args);
    EXPECT_EQ(result.Kind(), KIND_REAL) << Describe(c.name, c.args);
    EXPECT_EQ(result.Real(), c.expected) << Describe(c.name, c.args);
  }
}

TEST(StringBuiltins, PositionsCountCharactersFromOne) {
  ExpectTexts({
      {"string_copy", {"hello", 2, 3}, "ell"},      {"string_copy", {"hello", 0, 2}, "he"},
      {"string_copy", {"hello", 4, 10}, "lo"},      {"string_copy", {"hello", 9, 2}, ""},
      {"string_copy", {"hello", 1, -1}, ""},        {"string_copy", {"h\xC3\xA9llo", 2, 2}, "\xC3\xA9l"},
      {"string_copy", {12345, 2, 2}, "23"},
      {"string_char_at", {"abc", 0}, "a"},          {"string_char_at", {"abc", 4}, ""},
      {"string_char_at", {"h\xC3\xA9llo", 2}, "\xC3\xA9"}, {"string_char_at", {"", 1}, ""},
      {"string_delete", {"hello", 2, 2}, "hlo"},    {"string_delete", {"hello", 0, 2}, "hello"},
      {"string_delete", {"hello", 5, 9}, "hell"},   {"string_delete", {"hello", 6, 1}, "hello"},
      {"string_delete", {"hello", 2, 0}, "hello"},  {"string_delete", {"h\xC3\xA9llo", 2, 1}, "hllo"},
      {"string_insert", {"XY", "hello", 3}, "heXYllo"}, {"string_insert", {"XY", "hello", 100}, "helloXY"},
      {"string_insert", {"XY", "hello", -5}, "XYhello"},
      {"string_insert", {"\xC3\xA9", "a\xC3\xA9", 2}, "a\xC3\xA9\xC3\xA9"},
  });
  ExpectNumbers({
      {"string_length", {"h\xC3\xA9llo"}, 5},       {"string_byte_length", {"h\xC3\xA9llo"}, 6},
      {"string_length", {""}, 0},                   {"string_length", {12.5}, 5},  // "12.50"
      {"string_pos", {"c", "abc"}, 3},              {"string_pos", {"", "abc"}, 0},
      {"string_pos", {"x", ""}, 0},                 {"string_pos", {"llo", "h\xC3\xA9llo"}, 3},
      {"string_pos", {"z", "abc"}, 0},
      {"string_ord_at", {"abc", 5}, -1},            {"string_ord_at", {"abc", 0}, 97},
      {"string_ord_at", {"h\xC3\xA9llo", 2}, 233},  {"string_ord_at", {"", 1}, -1},
      {"ord", {""}, 0},                             {"ord", {"A"}, 65},
      {"ord", {"\xE2\x82\xAC"}, 8364},
  });
}

TEST(StringBuiltins, BytesAndCharacterCodes) {
  ExpectNumbers({
      {"string_byte_at", {"abc", 0}, 97},  {"string_byte_at", {"abc", 9}, 99},
      {"string_byte_at", {"h\xC3\xA9", 2}, 0xC3},
      // The empty text has no byte to pull the position to.
      {"string_byte_at", {"", 1}, 0},      {"string_byte_at", {"", -5}, 0},
  });
  ExpectTexts({
      {"chr", {8364}, "\xE2\x82\xAC"},     {"chr", {65}, "A"},              {"chr", {-1}, "\x7F"},
      {"chr", {200}, "\xC3\x88"},          {"chr", {0x1F600}, "\xF0\x9F\x98\x80"}, {"chr", {0}, ""},
      {"ansi_char", {65}, "A"},            {"ansi_char", {256 + 66}, "B"}, {"ansi_char", {0}, ""},
      {"ansi_char", {233}, "\xE9"},
      {"string_set_byte_at", {"abc", 2, 65 + 256}, "aAc"},
  });
}

TEST(StringBuiltins, SetByteOutsideTheTextReportsAndKeepsTheText) {
  for (int position : {0, 4, -1}) {
    ScriptErrorCapture capture;
    const CallResult result = CallBuiltin("string_set_byte_at", {"abc", position, 65});
    EXPECT_EQ(result.Text(), "abc");
    EXPECT_EQ(capture.Message(), "string_set_byte_at : index beyond end of string");
    EXPECT_FALSE(ErrorAborting);  // not fatal
  }
}

TEST(StringBuiltins, SearchReplaceAndCount) {
  ExpectTexts({
      {"string_replace_all", {"aaaa", "aa", "b"}, "bb"},
      {"string_replace", {"abc", "", "x"}, "abc"},
      {"string_replace", {"abcabc", "b", "XY"}, "aXYcabc"},
      {"string_replace_all", {"abcabc", "b", "XY"}, "aXYcaXYc"},
      {"string_replace_all", {"aa", "aa", ""}, ""},
      {"string_replace_all", {"aaa", "a", "aa"}, "aaaaaa"},  // inserted text is not rescanned
      {"string_replace_all", {"h\xC3\xA9h\xC3\xA9", "\xC3\xA9", "e"}, "hehe"},
      {"string_replace", {"", "a", "b"}, ""},
      {"string_repeat", {"ab", 3}, "ababab"}, {"string_repeat", {"ab", 0}, ""},
      {"string_repeat", {"ab", -2}, ""},      {"string_repeat", {"", 5}, ""},
      {"string_letters", {"a1B2-\xC3\xA7"}, "aB"}, {"string_digits", {"a1B2-\xC3\xA7"}, "12"},
      {"string_lettersdigits", {"a1B2-\xC3\xA7"}, "a1B2"},
  });
  ExpectNumbers({
      {"string_count", {"aa", "aaa"}, 2},     {"string_count", {"", "abc"}, 3},
      {"string_count", {"ab", "abab"}, 2},    {"string_count", {"x", ""}, 0},
      // A step of one byte after a match would land inside the two-byte
      // character and miss the second one.
      {"string_count", {"\xC3\xA9", "\xC3\xA9\xC3\xA9"}, 2},
      {"string_count", {"", "h\xC3\xA9llo"}, 5},
  });
}

TEST(StringBuiltins, FormatAndConversionToText) {
  CallResult array = MakeNumberArray({1, 2});
  ExpectTexts({
      {"string_format", {3.14159, 5, 2}, "    3.14"}, {"string_format", {7, 3, 0}, "  7"},
      {"string_format", {-1.5, 1, 1}, "-1.5"},        {"string_format", {"abc", 5, 2}, "abc"},
      {"string_format", {1, -3, -2}, "1"},            {"string_format", {0.125, 0, 2}, "0.12"},
      {"string", {3.5}, "3.50"},                      {"string", {7}, "7"},
      {"string", {"x"}, "x"},                         {"string", {MakeBoolValue(true)}, "1"},
      {"string", {MakeUndefinedValue()}, "undefined"}, {"string", {array.value()}, "{ { 1,2 },  }"},
      {"string_hash_to_newline", {"a#b\\#c"}, "a\r\nb\\#c"},
      {"string_hash_to_newline", {"#"}, "\r\n"},      {"string_hash_to_newline", {5}, "5"},
  });
}

// The text is measured before it is printed: no width or number can write
// past the area it is printed into.
TEST(StringBuiltins, FormatFitsAnyNumberAndWidth) {
  const CallResult huge = CallBuiltin("string_format", {1e300, 5, 2});
  EXPECT_EQ(huge.Text().size(), 304u);  // 301 digits, the point and 2 decimals
  EXPECT_EQ(huge.Text().substr(0, 2), "10");

  const CallResult wide = CallBuiltin("string_format", {1, 100000, 0});
  EXPECT_EQ(wide.Text().size(), size_t(STRING_FORMAT_MAX_FIELD));
  EXPECT_EQ(wide.Text().back(), '1');

  const CallResult decimals = CallBuiltin("string_format", {1, 0, 100000});
  EXPECT_EQ(decimals.Text().size(), size_t(STRING_FORMAT_MAX_FIELD) + 2);  // "1." + decimals
}

TEST(StringBuiltins, CaseMappingLeavesTheProcessLocaleAlone) {
  const std::string before = setlocale(LC_ALL, nullptr);
  ExpectTexts({
      {"string_upper", {"h\xC3\xA9llo"}, "H\xC3\x89LLO"},
      {"string_lower", {"HeLLo \xC3\x80\xC3\x89"}, "hello \xC3\xA0\xC3\xA9"},
      {"string_upper", {"abc123!"}, "ABC123!"},
      {"string_lower", {""}, ""},
  });
  EXPECT_EQ(setlocale(LC_ALL, nullptr), before);
  char number[32];
  snprintf(number, sizeof(number), "%.1f", 1.5);
  EXPECT_STREQ(number, "1.5");

  // A case pair beyond 16 bits keeps its full code point (U+10400 / U+10428).
  const CallResult lower = CallBuiltin("string_lower", {"\xF0\x90\x90\x80"});
  EXPECT_EQ(lower.Text(), "\xF0\x90\x90\xA8");  // not U+0428, the mapping cut to 16 bits
}

TEST(StringBuiltins, RefusedArgumentsAndOverlongRepeats) {
  {
    ScriptErrorCapture capture;
    const CallResult result = CallBuiltin("string_length", {MakeUndefinedValue()});
    EXPECT_EQ(result.Real(), 0.0);
    EXPECT_EQ(capture.Message(), "string_length argument 1 incorrect type (undefined) expecting a String (KVGS)");
  }
  {
    ScriptErrorCapture capture;
    const CallResult result = CallBuiltin("string_repeat", {"ab", 1 << 30});
    EXPECT_EQ(result.Text(), "");
    EXPECT_EQ(capture.Message(), "string_repeat : result too long");
  }
}

// ----- UTF-8 routines -------------------------------------------------------

// "a" and the first two bytes of a three-byte character, then the
// terminator, then bytes a reader that overran the terminator would count.
const char kCutShort[] = {'a', '\xE2', '\x82', '\0', 'Z', 'Z', 'Z', '\0'};

TEST(Utf8Text, TextsCutShortStopAtTheTerminator) {
  EXPECT_EQ(Utf8Length(kCutShort), 2);
  EXPECT_EQ(Utf8CharSize(kCutShort + 1), 2);
  EXPECT_EQ(Utf8CharSize(kCutShort + 3), 0);

  const char* cursor = kCutShort + 1;
  ReadUtf8Char(&cursor);
  EXPECT_EQ(cursor, kCutShort + 3);  // on the terminator, not past it
  EXPECT_EQ(ReadUtf8Char(&cursor), 0u);

  const char fourByteLead[] = {'\xF0', '\x9F', '\0', 'Z', 'Z', '\0'};
  EXPECT_EQ(Utf8Length(fourByteLead), 1);
  EXPECT_EQ(Utf8Advance(fourByteLead, 5), fourByteLead + 2);
  EXPECT_EQ(Utf8CompareN(fourByteLead, fourByteLead, 4), 0);
  EXPECT_EQ(Utf8IndexOf("Z", fourByteLead), -1);
  EXPECT_EQ(Utf8CountOccurrences("", fourByteLead), 1);

  ExpectNumbers({{"string_length", {kCutShort}, 2}, {"string_count", {"Z", kCutShort}, 0}});
  ExpectTexts({{"string_copy", {kCutShort, 2, 5}, "\xE2\x82"},
               {"string_upper", {kCutShort}, std::string("A") + "\xE2\x82"},
               {"string_char_at", {kCutShort, 3}, ""}});
}

TEST(Utf8Text, DecodeAndEncode) {
  EXPECT_EQ(DecodeUtf8Char(0x00AC82E2u), 8364u);  // the euro sign's bytes in memory order
  EXPECT_EQ(DecodeUtf8Char(0x41u), 65u);
  EXPECT_EQ(DecodeUtf8Char(0u), 0u);
  for (uint32_t codePoint : {0x41u, 0xE9u, 0x7FFu, 0x800u, 0x20ACu, 0xFFFFu, 0x10000u, 0x10FFFFu}) {
    char buffer[8] = {};
    char* end = buffer;
    EncodeUtf8Char(&end, codePoint);
    EXPECT_EQ(end - buffer, Utf8EncodedSize(codePoint)) << codePoint;
    const char* cursor = buffer;
    EXPECT_EQ(ReadUtf8Char(&cursor), codePoint);
  }
}

TEST(Utf8Text, CompareFindAndEdit) {
  EXPECT_EQ(Utf8CompareN("abc", "abd", 2), 0);
  EXPECT_EQ(Utf8CompareN("abc", "abd", 3), 'c' - 'd');
  EXPECT_EQ(Utf8CompareN("ab", "ab", 10), 0);
  EXPECT_EQ(Utf8CompareN("x", "y", 0), 0);
  EXPECT_EQ(Utf8CompareNoCase("HeLLo", "hello"), 0);
  EXPECT_EQ(Utf8CompareNoCase("ABC", "abd"), 'C' - 'd');
  EXPECT_LT(Utf8CompareNoCase("ab", "abc"), 0);

  EXPECT_EQ(Utf8FindText("", "a"), nullptr);
  const char* path = "dir/sub\\file";
  EXPECT_EQ(Utf8FindLastOf(path, '/', '\\'), path + 7);
  EXPECT_EQ(Utf8FindLastOf(path, '#', '#'), nullptr);

  char* out = nullptr;
  Utf8Substring(&out, "h\xC3\xA9llo", 1, 3);
  EXPECT_STREQ(out, "\xC3\xA9ll");
  Utf8Substring(&out, "abc", 7, 2);
  EXPECT_STREQ(out, "");
  AppendAllocatedText(&out, "xy");
  AppendAllocatedText(&out, nullptr);
  EXPECT_STREQ(out, "xy");
  MEM_FREE(out);

  char text[] = "h\xC3\xA9llo";
  Utf8DeleteChars(text, 2, 2);
  EXPECT_STREQ(text, "hlo");

  char* replaced = nullptr;
  ReplaceText(&replaced, nullptr, "a", "b", true);
  EXPECT_EQ(replaced, nullptr);

  char* narrow = NarrowWideText(L"Hi\x263A");
  EXPECT_STREQ(narrow, "Hi:");  // the low byte of U+263A is ':'
  MEM_FREE(narrow);
}

}  // namespace
