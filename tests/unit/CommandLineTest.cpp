#include "runtime/Main/CommandLine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/Code/CCode.h"
#include "runtime/IO/FileSystem.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Support/Console.h"

namespace {

class CommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetAll(); }
  void TearDown() override { ResetAll(); }

  static void ResetAll() {
    Settings = RunSettings{};
    HeadlessMode = false;
    DisplayErrors = true;
    SleepMargin = 10;
    CodeExecutionEnabled = true;
    ResetConsoleOutputs();
  }

  // Parses "runner" followed by the tokens.
  static void Parse(std::vector<std::string> tokens) {
    tokens.insert(tokens.begin(), "runner");
    ParseCommandLine(tokens);
  }
};

struct OptionCase {
  std::vector<std::string> tokens;
  std::function<bool()> holds;
  const char* what;
};

TEST_F(CommandLineTest, EachOptionSetsItsSetting) {
  const OptionCase cases[] = {
      {{"-trace"}, [] { return Settings.trace; }, "trace"},
      {{"-vmtrace"}, [] { return Settings.vmTrace; }, "vmtrace"},
      {{"-ext"}, [] { return Settings.extensionsDebug; }, "ext"},
      {{"-noerrors"}, [] { return !DisplayErrors; }, "noerrors"},
      {{"-oldexec"}, [] { return !CodeExecutionEnabled; }, "oldexec"},
      {{"-noaudio"}, [] { return Settings.noAudio; }, "noaudio"},
      {{"-inawindow"}, [] { return Settings.windowed; }, "inawindow"},
      {{"-game", "a b.win"}, [] { return Settings.dataFilePath == "a b.win"; }, "game"},
      {{"-exit", "back.win"}, [] { return Settings.exitFilePath == "back.win"; }, "exit"},
      {{"-dir", "d"}, [] { return Settings.dirOption == "d"; }, "dir"},
      {{"-kvdebugpath", "k"}, [] { return Settings.kvdebugPath == "k"; }, "kvdebugpath"},
      {{"-record", "r.rec"}, [] { return Settings.record && Settings.recordPlaybackFile == "r.rec"; }, "record"},
      {{"-playback", "p.rec"}, [] { return Settings.playback && Settings.recordPlaybackFile == "p.rec"; },
       "playback"},
      {{"-steam"}, [] { return Settings.noExternalCalls; }, "steam"},
      {{"-audiodebug"}, [] { return Settings.debugFlags == DEBUG_FLAG_AUDIO; }, "audiodebug"},
      {{"-networkdebug"}, [] { return Settings.networkDebug; }, "networkdebug"},
      {{"-headless"}, [] { return HeadlessMode; }, "headless"},
      {{"-profiledump", "dump.txt", "120"},
       [] { return Settings.profileDump && Settings.profileDumpFile == "dump.txt" && Settings.profileDumpFrames == 120; },
       "profiledump"},
      {{"-sleepmargin", "-3"}, [] { return Settings.sleepMarginSet && SleepMargin == -3; }, "sleepmargin"},
      {{"-multivb"}, [] { return Settings.vertexBufferMethodGiven && !Settings.singleVertexBuffer; }, "multivb"},
      {{"-novb"}, [] { return Settings.vertexBufferMethodGiven && Settings.noVertexBuffer; }, "novb"},
      {{"-manualvsync"}, [] { return Settings.alternateSync; }, "manualvsync"},
      {{"-nodirectinput"}, [] { return Settings.noDirectInput; }, "nodirectinput"},
      {{"tsplayer://abc/"}, [] { return Settings.launchArguments == "abc"; }, "tsplayer://"},
      {{"tsplayer:abc"}, [] { return Settings.launchArguments == "abc"; }, "tsplayer:"},
  };
  for (const OptionCase& option : cases) {
    ResetAll();
    Parse(option.tokens);
    EXPECT_TRUE(option.holds()) << option.what;
  }
}

TEST_F(CommandLineTest, OptionsAreMatchedWholeAndCaseSensitively) {
  Parse({"-Headless", "-headlessx", "--headless", "-NOERRORS", "-game2", "x"});
  EXPECT_FALSE(HeadlessMode);
  EXPECT_TRUE(DisplayErrors);
  EXPECT_TRUE(Settings.dataFilePath.empty());
}

TEST_F(CommandLineTest, AcceptedOptionsWithoutEffectChangeNothing) {
  Parse({"-software", "-intel", "-vanillaGFX", "-compresstextures"});
  const RunSettings defaults;
  EXPECT_EQ(Settings.debugFlags, defaults.debugFlags);
  EXPECT_FALSE(HeadlessMode);
  EXPECT_TRUE(CodeExecutionEnabled);
}

TEST_F(CommandLineTest, DebugActsOnlyWhileNoDataFileIsKnown) {
  Parse({"-debug", "-game", "x.win"});
  EXPECT_TRUE(Settings.debug);
  EXPECT_EQ(Settings.debugFlags, DEBUG_FLAG_DEBUG);

  ResetAll();
  Parse({"-game", "x.win", "-debug"});
  EXPECT_FALSE(Settings.debug);
  EXPECT_EQ(Settings.debugFlags, 0u);

  // A data.win beside the runner was found before the parse.
  ResetAll();
  Settings.dataFilePath = "/opt/game/data.win";
  Parse({"-debug"});
  EXPECT_FALSE(Settings.debug);
}

TEST_F(CommandLineTest, OptionArgumentMissingAtTheEndIsEmpty) {
  Settings.dataFilePath = "before.win";
  Parse({"-game"});
  EXPECT_EQ(Settings.dataFilePath, "");
  Parse({"-sleepmargin"});
  EXPECT_EQ(SleepMargin, 0);
  EXPECT_TRUE(Settings.sleepMarginSet);
  Parse({"-profiledump", "only-file"});
  EXPECT_EQ(Settings.profileDumpFile, "only-file");
  EXPECT_EQ(Settings.profileDumpFrames, 0);
}

TEST_F(CommandLineTest, AnOptionArgumentIsNeverReadAsAnOption) {
  Parse({"-game", "-headless", "-exit", "-noerrors"});
  EXPECT_EQ(Settings.dataFilePath, "-headless");
  EXPECT_EQ(Settings.exitFilePath, "-noerrors");
  EXPECT_FALSE(HeadlessMode);
  EXPECT_TRUE(DisplayErrors);
}

TEST_F(CommandLineTest, TheProgramIsNoOption) {
  ParseCommandLine({"-headless"});
  EXPECT_FALSE(HeadlessMode);
}

TEST_F(CommandLineTest, TokenListHoldsTheWholeVector) {
  Parse({"-game", "with \"quote\".win", "extra"});
  const std::vector<std::string> expected{"runner", "-game", "with \"quote\".win", "extra"};
  EXPECT_EQ(CommandLineParameters(), expected);
}

TEST_F(CommandLineTest, SecondParseResetsOnlyThePerParseSwitches) {
  Parse({"-debug", "-ext", "-record", "r", "-noaudio", "-inawindow", "-oldexec", "-audiodebug", "-headless",
         "-sleepmargin", "4", "-trace", "-steam"});
  EXPECT_TRUE(Settings.debug);
  EXPECT_FALSE(CodeExecutionEnabled);

  Parse({"-game", "next.win"});
  EXPECT_FALSE(Settings.debug);
  EXPECT_FALSE(Settings.extensionsDebug);
  EXPECT_FALSE(Settings.record);
  EXPECT_FALSE(Settings.noAudio);
  EXPECT_FALSE(Settings.windowed);
  EXPECT_EQ(Settings.debugFlags, 0u);
  EXPECT_TRUE(CodeExecutionEnabled);
  // Kept from the first command line.
  EXPECT_TRUE(HeadlessMode);
  EXPECT_EQ(SleepMargin, 4);
  EXPECT_TRUE(Settings.trace);
  EXPECT_TRUE(Settings.noExternalCalls);
  EXPECT_EQ(CommandLineParameters().size(), 3u);
}

TEST_F(CommandLineTest, LaunchArgumentsLoseTheirPrefixAndOneTrailingSlash) {
  const struct {
    const char* token;
    const char* arguments;
  } cases[] = {
      {"tsplayer://abc/", "abc"}, {"tsplayer:abc", "abc"},     {"tsplayer://abc//", "abc/"},
      {"tsplayer://", ""},        {"tsplayer:/x/y/", "/x/y"},  {"tsplayer:", ""},
  };
  for (const auto& entry : cases) EXPECT_EQ(LaunchArgumentsOf(entry.token), entry.arguments) << entry.token;
}

TEST_F(CommandLineTest, ExecutablePathIsAbsolute) {
  const std::string path = GetExecutablePath();
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path[0], '/');
  EXPECT_NE(path.find("CommandLineTest"), std::string::npos);
}

}  // namespace
