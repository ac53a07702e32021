// The highscore table: insertion order, the file's bytes, damaged files and
// the dialogs that must never block a headless run.
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/IO/Highscore.h"
#include "runtime/Platform/MemoryManager.h"
#include "tests/unit/FileTestSupport.h"

namespace {

namespace fs = std::filesystem;

class HighscoreTest : public FileTest {
 protected:
  void SetUp() override {
    FileTest::SetUp();
    Highscore_SetDefaultName("<nobody>");
    Highscore_Reset();
    Highscore_Deserialise(nullptr, 0);  // clears the changed flag
  }
  void TearDown() override {
    Highscore_SetDefaultName("<nobody>");
    FileTest::TearDown();
  }

  static std::vector<int32_t> Scores() {
    std::vector<int32_t> scores;
    for (int n = 1; n <= kHighscoreEntries; ++n) scores.push_back(Highscore_GetValue(n));
    return scores;
  }
  static std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (int n = 1; n <= kHighscoreEntries; ++n) names.push_back(Highscore_GetName(n));
    return names;
  }
};

std::string U32(uint32_t value) {
  std::string bytes(4, '\0');
  for (int i = 0; i < 4; ++i) bytes[size_t(i)] = char(value >> (8 * i));
  return bytes;
}

TEST_F(HighscoreTest, InsertionKeepsScoresDescendingAndEqualScoresBelow) {
  EXPECT_STREQ(Highscore_Insert("first", 100), "first");
  EXPECT_EQ(Names()[0], "first");
  for (int n = 2; n <= kHighscoreEntries; ++n) {
    EXPECT_STREQ(Highscore_GetName(n), "<nobody>");
    EXPECT_EQ(Highscore_GetValue(n), 0);
  }
  Highscore_Insert("b", 50);
  Highscore_Insert("c", 50);
  Highscore_Insert("d", 50);
  EXPECT_EQ(Names()[1], "b");
  EXPECT_EQ(Names()[2], "c");
  EXPECT_EQ(Names()[3], "d");
  EXPECT_TRUE(Highscore_Changed());
}

TEST_F(HighscoreTest, AScoreBelowEveryEntryIsNotTaken) {
  EXPECT_EQ(Highscore_Insert("zero", 0), nullptr);
  EXPECT_EQ(Highscore_Insert("negative", -5), nullptr);
  EXPECT_FALSE(Highscore_Changed());
  for (int i = 0; i < kHighscoreEntries; ++i) Highscore_Insert("p", 10 + i);
  EXPECT_EQ(Highscore_Insert("late", 10), nullptr);  // a full table of higher or equal scores
  EXPECT_EQ(Scores(), (std::vector<int32_t>{19, 18, 17, 16, 15, 14, 13, 12, 11, 10}));
  Highscore_Insert("top", 1000);
  EXPECT_EQ(Scores().back(), 11);  // the tenth fell out
}

TEST_F(HighscoreTest, EntryNumbersOutsideTheTableReadNothing) {
  for (int n : {0, -1, 11, 1 << 30}) {
    EXPECT_STREQ(Highscore_GetName(n), "") << n;
    EXPECT_EQ(Highscore_GetValue(n), 0) << n;
  }
}

TEST_F(HighscoreTest, ClearUsesTheCurrentDefaultNameAndLeavesTheChangedFlag) {
  Highscore_Insert("x", 5);
  Highscore_SetDefaultName("nobody yet");
  Highscore_Clear();
  EXPECT_EQ(Names(), std::vector<std::string>(10, "nobody yet"));
  EXPECT_EQ(Scores(), std::vector<int32_t>(10, 0));
  EXPECT_TRUE(Highscore_Changed());
}

TEST_F(HighscoreTest, FileBytesOfASmallTable) {
  Highscore_SetDefaultName(nullptr);
  Highscore_Clear();
  Highscore_Insert("A", 30);
  Highscore_Insert("BCDE", 20);
  Highscore_Insert("", 10);  // an empty name is stored without its score

  std::string expected = "HISC" + U32(0);
  expected += U32(1) + "A" + std::string(3, '\xF0') + U32(30);
  expected += U32(4) + "BCDE" + U32(20);
  expected += U32(0) + U32(0);
  for (int i = 3; i < kHighscoreEntries; ++i) expected += U32(0) + U32(0);
  const std::string total = U32(uint32_t(expected.size()));
  expected.replace(4, 4, total);

  ASSERT_TRUE(Highscore_Save((Save() + kHighscoreFileName).c_str()));
  EXPECT_EQ(ReadFileBytes(root_ / "save" / kHighscoreFileName), expected);
  EXPECT_FALSE(Highscore_Changed());
}

TEST_F(HighscoreTest, SavedTablesLoadBackAndSaveOnlyWhenChanged) {
  Highscore_SaveIfChanged();
  EXPECT_FALSE(fs::exists(root_ / "save" / kHighscoreFileName));

  Highscore_Insert("\xC3\xA9lodie", -3 + 100);
  Highscore_Insert("x", 7);
  Highscore_SaveIfChanged();
  ASSERT_TRUE(fs::exists(root_ / "save" / kHighscoreFileName));

  Highscore_Clear();
  Highscore_Load();
  EXPECT_EQ(Names()[0], "\xC3\xA9lodie");
  EXPECT_EQ(Scores()[0], 97);
  EXPECT_EQ(Names()[1], "x");
  EXPECT_EQ(Names()[2], "<nobody>");
  EXPECT_FALSE(Highscore_Changed());
}

TEST_F(HighscoreTest, DamagedFilesNeverReadPastTheirBytes) {
  Highscore_Insert("keep", 9);
  const std::vector<std::string> names = Names();
  const std::string entry = U32(3) + "new" + "\xF0" + U32(5);
  struct Case {
    const char* what;
    std::string bytes;
    std::string firstName;  // expected afterwards
  };
  const Case cases[] = {
      {"no magic", "HISX" + U32(8), "keep"},
      {"magic only", "HISC", "keep"},
      {"stored size beyond the file", "HISC" + U32(1000) + entry, "keep"},
      {"entry cut in its name", "HISC" + U32(12) + U32(3) + "ne", "keep"},
      {"entry cut before its score", "HISC" + U32(16) + U32(3) + "new" + "\xF0", "keep"},
      {"name longer than 256", "HISC" + U32(12) + U32(257) + std::string(300, 'n'), "keep"},
      {"one whole entry, then nothing", "HISC" + U32(20) + entry, "new"},
  };
  for (const Case& c : cases) {
    Highscore_Clear();
    Highscore_Insert("keep", 9);
    Highscore_Deserialise(reinterpret_cast<const uint8_t*>(c.bytes.data()), int64_t(c.bytes.size()));
    EXPECT_EQ(Names()[0], c.firstName) << c.what;
    EXPECT_EQ(Names()[1], names[1]) << c.what;  // later entries keep their contents
    EXPECT_FALSE(Highscore_Changed()) << c.what;
  }
}

TEST_F(HighscoreTest, AFailedSaveIsReportedAndKeepsTheChange) {
  Highscore_Insert("x", 1);
  fs::create_directories(root_ / "save" / "blocked");
  EXPECT_FALSE(Highscore_Save((Save() + "blocked").c_str()));
  EXPECT_TRUE(Highscore_Changed());
  EXPECT_FALSE(Highscore_Save(""));
}

TEST_F(HighscoreTest, HeadlessDialogsReturnAtOnce) {
  char* text = static_cast<char*>(MEM_ALLOC(6, true));
  std::memcpy(text, "start", 6);
  EXPECT_FALSE(ShowInputQueryDialog("Game", "Name?", "player", &text));
  EXPECT_STREQ(text, "start");
  MEM_FREE(text);
  EXPECT_TRUE(ShowImageStub());
  EXPECT_TRUE(ShowVideoStub());
  EXPECT_TRUE(ShowTextStub());
}

}  // namespace
