#include "runtime/Support/Console.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "runtime/Main/RunnerGlobals.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetConsoleOutputs();
    NewDataFormat = false;
    folder_ = fs::temp_directory_path() /
              ("console_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    outputPath_ = folder_ / "output.log";
    debugPath_ = folder_ / "debug.log";
  }
  void TearDown() override {
    ResetConsoleOutputs();
    NewDataFormat = false;
    fs::remove_all(folder_);
  }

  void UseBothFiles() {
    ASSERT_TRUE(SetOutputFile(outputPath_.c_str()));
    ASSERT_TRUE(SetDebugOutputFile(debugPath_.c_str()));
  }

  fs::path folder_, outputPath_, debugPath_;
};

// Each console reaches standard output and exactly its own file.
TEST_F(ConsoleTest, EachConsoleAppendsToItsOwnFile) {
  UseBothFiles();
  struct Case {
    tagIConsole** console;
    const char* text;
    bool toOutputFile;
    bool toDebugFile;
  } cases[] = {
      {&OutputConsole, "game line\n", true, false},
      {&DebugConsole, "runtime line\n", false, true},
      {&StartupConsole, "start-up line\n", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string outputBefore = ReadFile(outputPath_);
    std::string debugBefore = ReadFile(debugPath_);
    ::testing::internal::CaptureStdout();
    (*c.console)->Output("%s", c.text);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.text);
    EXPECT_EQ(ReadFile(outputPath_), outputBefore + (c.toOutputFile ? c.text : ""));
    EXPECT_EQ(ReadFile(debugPath_), debugBefore + (c.toDebugFile ? c.text : ""));
  }
  // Lines accumulate: the file is appended to, never rewritten.
  ::testing::internal::CaptureStdout();
  OutputConsole->Output("second %d\n", 2);
  ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(ReadFile(outputPath_), "game line\nsecond 2\n");
}

TEST_F(ConsoleTest, StartupConsoleDiscardsUntilDebugOutputIsGiven) {
  ASSERT_TRUE(SetOutputFile(outputPath_.c_str()));
  ::testing::internal::CaptureStdout();
  StartupConsole->Output("Process Chunk: %s   %d\n", "GEN8", 12);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  EXPECT_FALSE(fs::exists(debugPath_));
  EXPECT_EQ(ReadFile(outputPath_), "");

  ASSERT_TRUE(SetDebugOutputFile(debugPath_.c_str()));
  ::testing::internal::CaptureStdout();
  StartupConsole->Output("Process Chunk: %s   %d\n", "GEN8", 12);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Process Chunk: GEN8   12\n");
  EXPECT_EQ(ReadFile(debugPath_), "Process Chunk: GEN8   12\n");
}

// A formatted text that holds a conversion is written as it is, never used
// as a format again.
TEST_F(ConsoleTest, FormattedPercentSignsReachTheFileUnchanged) {
  UseBothFiles();
  ::testing::internal::CaptureStdout();
  OutputConsole->Output("%s\n", "score 100%s %d %n");
  std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "score 100%s %d %n\n");
  EXPECT_EQ(ReadFile(outputPath_), "score 100%s %d %n\n");
}

TEST_F(ConsoleTest, NewDataFormatFoldsLineEndPairsOnStandardOutputOnly) {
  UseBothFiles();
  const char text[] = "a\r\nb\n\rc\rd";
  struct Case {
    bool newFormat;
    const char* expectedStdout;
  } cases[] = {
      {true, "a\nb\nc\rd"},
      {false, "a\r\nb\n\rc\rd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.newFormat);
    NewDataFormat = c.newFormat;
    fs::remove(outputPath_);
    ::testing::internal::CaptureStdout();
    OutputConsole->Output("%s", text);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.expectedStdout);
    EXPECT_EQ(ReadFile(outputPath_), text);
  }
}

// Files (and standard output for new data files) take at most 4,095
// characters of a line; the raw standard-output path of older data files
// prints the whole text.
TEST_F(ConsoleTest, LongLinesAreCutExceptOnTheRawStandardOutputPath) {
  UseBothFiles();
  std::string longText(10000, 'x');
  std::string cut(kConsoleLineLimit, 'x');
  for (bool newFormat : {false, true}) {
    SCOPED_TRACE(newFormat);
    NewDataFormat = newFormat;
    fs::remove(debugPath_);
    ::testing::internal::CaptureStdout();
    DebugConsole->Output("%s", longText.c_str());
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), newFormat ? cut : longText);
    EXPECT_EQ(ReadFile(debugPath_), cut);
  }
}

TEST_F(ConsoleTest, UnusableFilesAndNamesAreSkipped) {
  // A folder cannot be opened for appending: the line still reaches stdout.
  ASSERT_TRUE(SetOutputFile(folder_.c_str()));
  ::testing::internal::CaptureStdout();
  OutputConsole->Output("still printed\n");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "still printed\n");

  EXPECT_FALSE(SetOutputFile(nullptr));
  EXPECT_FALSE(SetOutputFile(""));
  std::string tooLong(5000, 'n');
  EXPECT_FALSE(SetDebugOutputFile(tooLong.c_str()));
  // A refused "-debugoutput" leaves the start-up log discarded.
  ::testing::internal::CaptureStdout();
  StartupConsole->Output("hidden\n");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");

  ::testing::internal::CaptureStdout();
  DebugConsole->Output(nullptr);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
}

TEST_F(ConsoleTest, SystemDebuggerSwitchSendsLinesToTheDebugChannel) {
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  DebugConsole->Output("off\n");
  SetSystemDebuggerOutput(true);
  DebugConsole->Output("on %d\n", 1);
  SetSystemDebuggerOutput(false);
  DebugConsole->Output("off again\n");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "on 1\n");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "off\non 1\noff again\n");
}

// Lines from several threads may interleave on stdout, but every line reaches
// the file whole.
TEST_F(ConsoleTest, ConcurrentLinesReachTheFileWhole) {
  ASSERT_TRUE(SetOutputFile(outputPath_.c_str()));
  constexpr int kThreads = 4;
  constexpr int kLines = 200;
  ::testing::internal::CaptureStdout();
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < kLines; ++i) OutputConsole->Output("thread %d line %03d\n", t, i);
    });
  }
  for (std::thread& thread : threads) thread.join();
  ::testing::internal::GetCapturedStdout();

  std::ifstream in(outputPath_);
  std::vector<int> next(kThreads, 0);
  std::string line;
  int count = 0;
  while (std::getline(in, line)) {
    int t = -1, i = -1;
    ASSERT_EQ(std::sscanf(line.c_str(), "thread %d line %d", &t, &i), 2) << line;
    ASSERT_TRUE(t >= 0 && t < kThreads) << line;
    EXPECT_EQ(i, next[t]++) << "lines of one thread keep their order";
    ++count;
  }
  EXPECT_EQ(count, kThreads * kLines);
}

TEST(ErrStreamConsoleTest, GrowsAndKeepsEveryPieceInOrder) {
  TErrStreamConsole console;
  EXPECT_TRUE(console.IsReady());
  EXPECT_STREQ(console.Text(), "");
  EXPECT_EQ(console.Capacity(), TErrStreamConsole::kInitialCapacity);

  std::string expected;
  for (int piece = 0; piece < 20; ++piece) {
    std::string text(10000, static_cast<char>('a' + piece));
    console.Output("%s", text.c_str());
    expected += text;
  }
  EXPECT_EQ(console.Length(), 200000u);
  EXPECT_EQ(std::string(console.Text()), expected);
  EXPECT_GT(console.Capacity(), 200000u);
}

TEST(ErrStreamConsoleTest, FormattedPiecesAreCutButAppendedTextsAreNot) {
  TErrStreamConsole console;
  std::string big(20000, 'p');
  console.Output("%s", big.c_str());
  EXPECT_EQ(console.Length(), TErrStreamConsole::kPieceLimit);
  console.Append(big.c_str());
  EXPECT_EQ(console.Length(), TErrStreamConsole::kPieceLimit + 20000u);
  console.Output("%s%d", "|", 7);
  EXPECT_EQ(std::string(console.Text()).substr(console.Length() - 2), "|7");
}

}  // namespace
