#include "runtime/Support/NumberText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

std::string Shortest(double value, int ndigits = 0) {
  char buffer[1024];
  char* end = FormatDoubleShortest(buffer, value, ndigits, sizeof buffer);
  if (end == nullptr) return "<null>";
  EXPECT_EQ(*end, '\0');
  EXPECT_EQ(static_cast<size_t>(end - buffer), std::strlen(buffer));
  return buffer;
}

TEST(FormatDoubleShortest, PlainAndExponentialForms) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double value;
    int ndigits;
    const char* text;
  } cases[] = {
      {0.1, 0, "0.1"},
      {1e20, 0, "100000000000000000000"},  // k = 21, n = 1
      {1e21, 0, "1e+21"},                  // k = 22 > n + 20
      {1.23456e25, 0, "12345600000000000000000000"},
      {1.23456e26, 0, "1.23456e+26"},  // k = 27 > n + 20
      {1e-6, 0, "0.000001"},  // k = -5
      {1e-7, 0, "1e-7"},      // k = -6
      {1.23e-5, 0, "0.0000123"},
      {-2.5e-9, 0, "-2.5e-9"},
      {1.5e300, 0, "1.5e+300"},
      {123.456, 0, "123.456"},
      {-42, 0, "-42"},
      {1.0 / 3, 0, "0.3333333333333333"},
      {0.1 + 0.2, 0, "0.30000000000000004"},
      {5e-324, 0, "5e-324"},
      {1.7976931348623157e308, 0, "1.7976931348623157e+308"},
      {0.0, 0, "0"},
      {-0.0, 0, "-0"},
      {inf, 0, "Infinity"},
      {-inf, 0, "-Infinity"},
      {std::nan(""), 0, "NaN"},
      // Fixed significant digits: correctly rounded, trailing zeros dropped.
      {1.0 / 3, 3, "0.333"},
      {2.675, 3, "2.67"},  // the double lies just below 2.675
      {123456, 2, "120000"},
      {0.5, 5, "0.5"},
      {9.995, 3, "9.99"},
      {9.9996, 3, "10"},
      {1e21, 1, "1e+21"},
      {-7.0, -3, "-7"},  // negative ndigits count as 0
  };
  for (const auto& c : cases) EXPECT_EQ(Shortest(c.value, c.ndigits), c.text) << c.value << " ndigits " << c.ndigits;
}

TEST(FormatDoubleShortest, ShortestTextReadsBackToTheSameDouble) {
  std::mt19937_64 random(12345);
  for (int i = 0; i < 20000; ++i) {
    uint64_t bits = random();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    if (!std::isfinite(value)) continue;
    const std::string text = Shortest(value);
    double back = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), back);
    ASSERT_EQ(result.ec, std::errc()) << text;
    ASSERT_EQ(result.ptr, text.data() + text.size()) << text;
    ASSERT_EQ(std::memcmp(&back, &value, sizeof value), 0) << text;
    // No shorter digit string would do: the standard library's shortest
    // form has exactly the same significant digits.
    char reference[64];
    char* end = std::to_chars(reference, reference + sizeof reference, value, std::chars_format::scientific).ptr;
    std::string refDigits, ourDigits;
    for (char* p = reference; p < end && *p != 'e'; ++p) if (std::isdigit(static_cast<unsigned char>(*p))) refDigits += *p;
    for (size_t p = 0; p < text.size() && text[p] != 'e'; ++p) if (std::isdigit(static_cast<unsigned char>(text[p]))) ourDigits += text[p];
    while (!ourDigits.empty() && ourDigits[0] == '0') ourDigits.erase(0, 1);
    while (ourDigits.size() > refDigits.size() && ourDigits.back() == '0') ourDigits.pop_back();
    ASSERT_EQ(ourDigits, refDigits) << text;
  }
}

TEST(FormatDoubleShortest, RefusesBuffersTooSmall) {
  char buffer[64];
  EXPECT_EQ(FormatDoubleShortest(buffer, 1.0, 0, 9), nullptr);  // below ndigits + 10
  EXPECT_EQ(FormatDoubleShortest(buffer, 1.0, 20, 29), nullptr);
  EXPECT_NE(FormatDoubleShortest(buffer, 1.0, 20, 30), nullptr);
  // "-1.2345678901234567e-100" needs 25 bytes with its terminator.
  EXPECT_EQ(FormatDoubleShortest(buffer, -1.2345678901234567e-100, 0, 24), nullptr);
  char* end = FormatDoubleShortest(buffer, -1.2345678901234567e-100, 0, 25);
  ASSERT_NE(end, nullptr);
  EXPECT_STREQ(buffer, "-1.2345678901234567e-100");
  EXPECT_EQ(FormatDoubleShortest(buffer, 1e20, 0, 21), nullptr);  // 21 digits + terminator
  EXPECT_NE(FormatDoubleShortest(buffer, 1e20, 0, 22), nullptr);
}

TEST(FormatRadix, IntegerDigits) {
  const struct {
    double x;
    int radix;
    const char* text;
  } cases[] = {
      {255, 16, "ff"},          {0, 2, "0"},     {35, 36, "z"},     {36, 36, "10"},
      {5, 2, "101"},            {1e21, 10, "1000000000000000000000"},
      {255.9, 16, "ff"},  // the integral part
      {4294967296.0, 16, "100000000"},
  };
  char dest[1100];
  for (const auto& c : cases) {
    FormatIntegerRadix(c.x, dest, c.radix);
    EXPECT_STREQ(dest, c.text) << c.x << " radix " << c.radix;
  }
  FormatIntegerRadix(std::ldexp(1.0, 1023), dest, 2);
  EXPECT_EQ(std::strlen(dest), 1024u);
  EXPECT_EQ(dest[0], '1');
  FormatIntegerRadix(std::numeric_limits<double>::infinity(), dest, 10);
  EXPECT_STREQ(dest, "0");
}

TEST(FormatRadix, FractionDigitsStopAtZeroOrRoom) {
  char dest[64];
  FormatFractionRadix(0.5, dest, 2, 64);
  EXPECT_STREQ(dest, "1");
  FormatFractionRadix(0.8125, dest, 2, 64);
  EXPECT_STREQ(dest, "1101");
  FormatFractionRadix(0.5, dest, 3, 10);  // 0.1111... in radix 3 never ends
  EXPECT_STREQ(dest, "111111111");
  FormatFractionRadix(0.75, dest, 16, 64);
  EXPECT_STREQ(dest, "c");
  FormatFractionRadix(0.5, dest, 2, 1);
  EXPECT_STREQ(dest, "");
  dest[0] = 'x';
  FormatFractionRadix(0.5, dest, 2, 0);
  EXPECT_EQ(dest[0], 'x');
}

TEST(DigitValue, BothLetterCasesWithinTheRadix) {
  const struct {
    int c;
    int radix;
    int value;
  } cases[] = {
      {'Z', 36, 35}, {'z', 36, 35}, {'a', 10, -1}, {'9', 10, 9}, {'A', 11, 10}, {'b', 11, -1},
      {'0', 2, 0},   {'2', 2, -1},  {'@', 36, -1}, {0, 36, -1},  {'f', 16, 15}, {'G', 16, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DigitValue(c.c, c.radix), c.value) << char(c.c) << " radix " << c.radix;
    EXPECT_EQ(IsRadixDigit(c.c, c.radix), c.value >= 0);
  }
}

TEST(IsWhiteSpaceCodePoint, AsciiBlanksAndUnicodeSeparators) {
  for (uint32_t cp : {0x20u, 0x09u, 0x0Au, 0x0Bu, 0x0Cu, 0x0Du, 0xA0u, 0x1680u, 0x2000u, 0x200Au, 0x2028u, 0x2029u,
                      0x202Fu, 0x205Fu, 0x3000u, 0xFEFFu}) {
    EXPECT_TRUE(IsWhiteSpaceCodePoint(cp)) << std::hex << cp;
  }
  for (uint32_t cp : {0x00u, 0x1Fu, 0x41u, 0x85u, 0x9Fu, 0xA1u, 0x200Bu, 0x180Eu, 0x2060u, 0xFFFFu, 0x110000u,
                      0xFFFFFFFFu}) {
    EXPECT_FALSE(IsWhiteSpaceCodePoint(cp)) << std::hex << cp;
  }
}

TEST(DoubleBits, ExponentFieldAndSign) {
  EXPECT_EQ(DoubleExponentBits(1.0), 0x3FF00000u);
  EXPECT_EQ(DoubleExponentBits(-2.0), 0x40000000u);
  EXPECT_EQ(DoubleExponentBits(0.0), 0u);
  EXPECT_EQ(DoubleExponentBits(5e-324), 0u);
  EXPECT_EQ(DoubleExponentBits(std::numeric_limits<double>::infinity()), 0x7FF00001u);
  EXPECT_EQ(DoubleExponentBits(std::nan("")), 0x7FF00001u);
  EXPECT_LT(DoubleExponentBits(std::numeric_limits<double>::max()), 0x7FF00000u);

  EXPECT_TRUE(IsSignClear(0.0));
  EXPECT_TRUE(IsSignClear(1.0));
  EXPECT_FALSE(IsSignClear(-0.0));
  EXPECT_FALSE(IsSignClear(-1e-300));
}

TEST(IsReservedMemberName, ExactCaseSensitiveNames) {
  for (const char* name : {"application_surface", "argument", "argument0", "argument15", "argument_count",
                           "background_colour", "fps_real", "tessary_version", "undefined", "view_camera",
                           "view_yview", "room", "score"}) {
    EXPECT_TRUE(IsReservedMemberName(name)) << name;
  }
  for (const char* name : {"Argument0", "argument16", "argument_", "rooms", "scor", "", "x", "VIEW_CAMERA"}) {
    EXPECT_FALSE(IsReservedMemberName(name)) << name;
  }
  EXPECT_FALSE(IsReservedMemberName(nullptr));
}

TEST(IntToText, SignOnlyInRadixTen) {
  const struct {
    int value;
    int radix;
    const char* text;
  } cases[] = {
      {-255, 10, "-255"}, {-1, 16, "ffffffff"}, {255, 2, "11111111"}, {INT_MIN, 10, "-2147483648"},
      {0, 10, "0"},       {35, 36, "z"},        {INT_MAX, 10, "2147483647"}, {INT_MIN, 2, "10000000000000000000000000000000"},
  };
  char buffer[40];
  for (const auto& c : cases) {
    EXPECT_EQ(IntToText(c.value, buffer, c.radix), buffer);
    EXPECT_STREQ(buffer, c.text);
  }
}

TEST(BoundedHelpers, FormatCutsAndAnswersTheFullLength) {
  char buffer[8];
  std::memset(buffer, 'x', sizeof buffer);
  EXPECT_EQ(FormatBounded(buffer, 4, "%s", "abcdef"), 6);
  EXPECT_STREQ(buffer, "abc");
  EXPECT_EQ(buffer[4], 'x');  // nothing beyond `size`
  EXPECT_EQ(FormatBounded(buffer, sizeof buffer, "%d-%s", 42, "ab"), 5);
  EXPECT_STREQ(buffer, "42-ab");
  EXPECT_EQ(FormatBounded(nullptr, 0, "%s", "abc"), 3);
  EXPECT_EQ(FormatBounded(buffer, sizeof buffer, "%.2f", 3.14159), 4);
  EXPECT_STREQ(buffer, "3.14");

  EXPECT_EQ(BoundedStrLen("abc", 10), 3u);
  EXPECT_EQ(BoundedStrLen("abcdef", 4), 4u);
  EXPECT_EQ(BoundedStrLen("", 5), 0u);
  const char unterminated[3] = {'a', 'b', 'c'};
  EXPECT_EQ(BoundedStrLen(unterminated, 3), 3u);
}

}  // namespace
