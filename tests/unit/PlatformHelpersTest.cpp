// Platform helpers and the host's message boxes and clipboard.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/win32/Clipboard.h"
#include "host/win32/MessageBox.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Platform/PlatformHelpers.h"

namespace {

TEST(RoundUpPowerOfTwoTest, Table) {
  struct Case {
    uint32_t v;
    uint32_t expected;
  } cases[] = {
      {0, 0},          {1, 1},          {2, 2},
      {3, 4},          {17, 32},        {32, 32},
      {33, 64},        {1000, 1024},    {0x7FFFFFFFu, 0x80000000u},
      {0x80000000u, 0x80000000u},       {0x80000001u, 0},
      {0xFFFFFFFFu, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(RoundUpPowerOfTwo(c.v), c.expected) << c.v;
}

// Sets NewDataFormat for one test and restores it.
class DataFormatScope {
 public:
  explicit DataFormatScope(bool newFormat) : saved_(NewDataFormat) { NewDataFormat = newFormat; }
  ~DataFormatScope() { NewDataFormat = saved_; }

 private:
  bool saved_;
};

struct HashCase {
  const char* input;
  const char* expected;
  int characters;
};

void ExpectConversions(const std::vector<HashCase>& cases) {
  for (const HashCase& c : cases) {
    SCOPED_TRACE(c.input);
    std::string buffer(c.input);
    int count = ConvertHashToNewline(buffer.data());
    EXPECT_STREQ(buffer.c_str(), c.expected);
    EXPECT_EQ(count, c.characters);
  }
}

TEST(ConvertHashToNewlineTest, OldDataFormatTurnsHashIntoNewline) {
  DataFormatScope format(false);
  ExpectConversions({
      {"a#b\\#c", "a\nb#c", 5},
      {"", "", 0},
      {"###", "\n\n\n", 3},
      {"\\#\\#", "##", 2},
      {"\\\\#", "\\#", 2},       // only the backslash right before "#" goes
      {"a\\b", "a\\b", 3},
      {"end\\", "end\\", 4},     // a final backslash stays and ends the text
      {"\xC3\xA9#\xC3\xBC", "\xC3\xA9\n\xC3\xBC", 3},  // counts characters
      {"no marks", "no marks", 8},
  });
  EXPECT_EQ(ConvertHashToNewline(nullptr), 0);
}

TEST(ConvertHashToNewlineTest, NewDataFormatOnlyCounts) {
  DataFormatScope format(true);
  ExpectConversions({
      {"a#b\\#c", "a#b\\#c", 6},
      {"h\xC3\xA9llo#", "h\xC3\xA9llo#", 6},
      {"\xE2\x82\xAC\xF0\x9F\x98\x80", "\xE2\x82\xAC\xF0\x9F\x98\x80", 2},
      {"", "", 0},
  });
  EXPECT_EQ(ConvertHashToNewline(nullptr), 0);
}

TEST(GetEnvironmentVariableUTF8Test, CopiesTheValueOrAnswersNull) {
  const char* name = "JET_PLATFORM_HELPERS_TEST";
  struct Case {
    const char* value;
  } cases[] = {{"v\xC3\xA4lue with spaces"}, {""}};
  for (const Case& c : cases) {
    ASSERT_EQ(setenv(name, c.value, 1), 0);
    char* copy = GetEnvironmentVariableUTF8(name);
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy, c.value);
    MEM_FREE(copy);
  }
  ASSERT_EQ(unsetenv(name), 0);
  EXPECT_EQ(GetEnvironmentVariableUTF8(name), nullptr);
  EXPECT_EQ(GetEnvironmentVariableUTF8(""), nullptr);
  EXPECT_EQ(GetEnvironmentVariableUTF8(nullptr), nullptr);
}

TEST(VertexBufferPlatformCheckTest, NeverNeededHere) { EXPECT_FALSE(VertexBufferPlatformCheck()); }

// Boxes and clipboard run under SDL's offscreen driver with no display, as
// in CI: a box cannot be shown there, and the clipboard is SDL's own.
class HostWithoutDisplay : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
  }
};

TEST_F(HostWithoutDisplay, MessageBoxFallsBackToStderr) {
  struct Case {
    const char* title;
    const char* text;
    const char* expected;
  } cases[] = {
      {"Caption", "Something happened", "Caption: Something happened\n"},
      {"Caption", "Ends with newline\n", "Caption: Ends with newline\n"},
      {"", "%s %n", "%s %n\n"},  // texts are never format strings
      {nullptr, nullptr, "\n"},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStderr();
    HostShowMessageBox(c.title, c.text);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.expected);
  }
}

TEST_F(HostWithoutDisplay, ButtonsBoxAnswersMinusOneAndWritesNothing) {
  const char* buttons[] = {"Abort", "Ignore", "Copy", "Clear"};
  testing::internal::CaptureStderr();
  EXPECT_EQ(HostShowButtonsBox("Code Error", "text", buttons, 4), -1);
  EXPECT_EQ(HostShowButtonsBox("Code Error", "text", buttons, 0), -1);
  EXPECT_EQ(HostShowButtonsBox("Code Error", "text", nullptr, 2), -1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(HostWithoutDisplay, ClipboardKeepsText) {
  ASSERT_TRUE(HostSetClipboardText("first \xC3\xA9"));
  EXPECT_EQ(HostGetClipboardText(), "first \xC3\xA9");
  ASSERT_TRUE(HostSetClipboardText("second"));
  EXPECT_EQ(HostGetClipboardText(), "second");
  EXPECT_FALSE(HostSetClipboardText(nullptr));
  EXPECT_EQ(HostGetClipboardText(), "second");
}

}  // namespace
