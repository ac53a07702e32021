#include "runtime/Main/Startup.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/Code/Constants.h"
#include "runtime/IO/Sandbox.h"
#include "runtime/Main/CommandLine.h"
#include "runtime/Main/CrashReport.h"
#include "runtime/Main/FileSupport.h"
#include "runtime/Main/Relaunch.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Main/Splash.h"
#include "runtime/Main/Unflatten.h"
#include "runtime/Run/MainLoopSeam.h"
#include "runtime/Support/Console.h"
#include "runtime/Support/Error.h"

namespace fs = std::filesystem;

namespace {

// A fresh folder under the system's temporary folder, removed afterwards.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::string pattern = (fs::temp_directory_path() / "startup-test-XXXXXX").string();
    path_ = fs::path(mkdtemp(pattern.data()));
  }
  ~TemporaryFolder() {
    std::error_code error;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, error);
    fs::remove_all(path_, error);
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

std::string ReadText(const fs::path& path) {
  std::ifstream file(path);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Sets an environment variable for the scope of a test and puts it back.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    hadValue_ = old != nullptr;
    if (hadValue_) oldValue_ = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnvironment() {
    if (hadValue_) {
      setenv(name_.c_str(), oldValue_.c_str(), 1);
    } else {
      unsetenv(name_.c_str());
    }
  }

 private:
  std::string name_;
  bool hadValue_ = false;
  std::string oldValue_;
};

// Collects the lines of a console.
class RecordingConsole : public tagIConsole {
 public:
  bool IsReady() override { return true; }
  void Output(const char* format, ...) override {
    char text[4096];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof(text), format, arguments);
    va_end(arguments);
    log += text;
  }
  std::string log;
};

// ---------------------------------------------------------------------------
// "@" file moves

TEST(UnflattenTest, MovesFlattenedNamesIntoTheirFoldersAndNothingElse) {
  TemporaryFolder folder;
  const fs::path& root = folder.Path();
  const struct {
    const char* name;
    const char* movedTo;  // null: the file stays where it is
  } cases[] = {
      {"a@b@c.txt", "a/b/c.txt"},
      {"x@y.png", "x/y.png"},
      {"plain.txt", nullptr},
      {".hidden@x.txt", nullptr},
      {"@rooted.txt", nullptr},          // would name the file-system root
      {"..@escape.txt", nullptr},        // would leave the folder
      {"a@..@..@escape2.txt", nullptr},  // would leave the folder
      {"a@.@dot.txt", nullptr},
      {"a@@double.txt", nullptr},
      {"trailing@", nullptr},
      {"back\\slash@x.txt", nullptr},
  };
  for (const auto& entry : cases) WriteText(root / entry.name, entry.name);

  EXPECT_EQ(UnflattenDataFiles(root.string()), 2);

  for (const auto& entry : cases) {
    if (entry.movedTo != nullptr) {
      EXPECT_FALSE(fs::exists(root / entry.name)) << entry.name;
      EXPECT_EQ(ReadText(root / entry.movedTo), entry.name) << entry.name;
    } else {
      EXPECT_EQ(ReadText(root / entry.name), entry.name) << entry.name << " must stay";
    }
  }
  EXPECT_FALSE(fs::exists(root.parent_path() / "escape.txt"));
  EXPECT_FALSE(fs::exists(root.parent_path().parent_path() / "escape2.txt"));
}

TEST(UnflattenTest, LeavesReadOnlyFilesFoldersAndExistingTargetsAlone) {
  TemporaryFolder folder;
  const fs::path& root = folder.Path();
  WriteText(root / "ro@x.txt", "read-only");
  fs::permissions(root / "ro@x.txt", fs::perms::owner_read | fs::perms::group_read);
  fs::create_directory(root / "dir@x");
  fs::create_directory(root / "t");
  WriteText(root / "t" / "x.txt", "old");
  WriteText(root / "t@x.txt", "new");

  EXPECT_EQ(UnflattenDataFiles(root.string()), 0);
  EXPECT_TRUE(fs::exists(root / "ro@x.txt"));
  EXPECT_FALSE(fs::exists(root / "ro"));
  EXPECT_TRUE(fs::is_directory(root / "dir@x"));
  EXPECT_EQ(ReadText(root / "t" / "x.txt"), "old");
  EXPECT_EQ(ReadText(root / "t@x.txt"), "new");
}

TEST(UnflattenTest, NeverFollowsAFolderLinkOutOfTheFolder) {
  TemporaryFolder folder;
  TemporaryFolder outside;
  const fs::path& root = folder.Path();
  fs::create_directory_symlink(outside.Path(), root / "link");
  fs::create_symlink(outside.Path() / "missing", root / "dangling");
  WriteText(root / "link@stolen.txt", "secret");
  WriteText(root / "dangling@x@stolen.txt", "secret");

  EXPECT_EQ(UnflattenDataFiles(root.string()), 0);
  EXPECT_TRUE(fs::exists(root / "link@stolen.txt"));
  EXPECT_TRUE(fs::exists(root / "dangling@x@stolen.txt"));
  EXPECT_TRUE(fs::is_empty(outside.Path()));
}

// ---------------------------------------------------------------------------
// Relaunch

class RelaunchTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    ClearGameLaunch();
    Settings = RunSettings{};
    GameChangeActive = false;
    SetSaveAreaFolder(nullptr);
    ResetSaveAreaDirectory();
  }
};

TEST_F(RelaunchTest, LaunchPassesEachFileAsItsOwnArgument) {
  // A quote in a name cannot end the argument and start options.
  const std::string launched = "/games/b\" -debug -game \"evil.win";
  RequestGameLaunch(launched.c_str(), "/games/a.win", "/saves/b");
  testing::internal::CaptureStdout();
  ASSERT_TRUE(RelaunchRunner());
  const std::string printed = testing::internal::GetCapturedStdout();

  const std::vector<std::string> expected{GetExecutablePath(), "-game", launched, "-exit", "/games/a.win"};
  EXPECT_EQ(RunnerCommandLine(), expected);
  EXPECT_EQ(printed, "-game \"" + launched + "\" -exit \"/games/a.win\"\n");
  EXPECT_TRUE(GameChangeActive);
  EXPECT_FALSE(GameLaunchPending());
  EXPECT_STREQ(SaveAreaDirectory(), "/saves/b/");

  Settings.dataFilePath.clear();
  ParseCommandLine(RunnerCommandLine());
  EXPECT_EQ(Settings.dataFilePath, launched);
  EXPECT_EQ(Settings.exitFilePath, "/games/a.win");
  EXPECT_FALSE(Settings.debug);
}

TEST_F(RelaunchTest, LaunchWithoutExitFileNamesTheGameAlone) {
  RequestGameLaunch("/games/b.win", nullptr, nullptr);
  ASSERT_TRUE(RelaunchRunner());
  const std::vector<std::string> expected{GetExecutablePath(), "-game", "/games/b.win"};
  EXPECT_EQ(RunnerCommandLine(), expected);
}

TEST_F(RelaunchTest, EndOfALaunchedGameReturnsToTheExitFileOnce) {
  RequestGameLaunch("/games/b.win", "/games/a.win", "/saves/b");
  ASSERT_TRUE(RelaunchRunner());
  ParseCommandLine(RunnerCommandLine());

  GameProjectName = "B";
  ASSERT_TRUE(RelaunchRunner());
  const std::vector<std::string> expected{GetExecutablePath(), "-game", "/games/a.win"};
  EXPECT_EQ(RunnerCommandLine(), expected);
  EXPECT_FALSE(GameChangeActive);
  EXPECT_TRUE(Settings.exitFilePath.empty());
  EXPECT_STREQ(GameProjectName, "");
  EXPECT_STREQ(SaveAreaDirectory(), "");

  ParseCommandLine(RunnerCommandLine());
  EXPECT_FALSE(RelaunchRunner());
}

TEST_F(RelaunchTest, NothingPendingEndsTheProcess) {
  EXPECT_FALSE(RelaunchRunner());
  RequestGameLaunch("", "/games/a.win", nullptr);
  EXPECT_FALSE(GameLaunchPending());
  EXPECT_FALSE(RelaunchRunner());
}

// ---------------------------------------------------------------------------
// Save area

class SaveAreaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetSaveAreaFolder(nullptr);
    ResetSaveAreaDirectory();
  }
  void TearDown() override {
    GameProjectName = "";
    ResetSaveAreaDirectory();
  }
};

TEST_F(SaveAreaTest, LiesInTheUserDataFolderUnderTheGameName) {
  TemporaryFolder data;
  TemporaryFolder home;
  const std::string dataFolder = data.Path().string();
  const std::string homeFolder = home.Path().string();
  const struct {
    const char* xdg;  // null: unset
    std::string expected;
  } cases[] = {
      {dataFolder.c_str(), dataFolder + "/Demo/"},
      {nullptr, homeFolder + "/.local/share/Demo/"},
      {"", homeFolder + "/.local/share/Demo/"},
      {"relative/data", homeFolder + "/.local/share/Demo/"},  // only absolute folders count
  };
  ScopedEnvironment homeVariable("HOME", homeFolder.c_str());
  GameProjectName = "Demo";
  for (const auto& entry : cases) {
    ScopedEnvironment xdg("XDG_DATA_HOME", entry.xdg);
    ResetSaveAreaDirectory();
    EXPECT_EQ(std::string(SaveAreaDirectory()), entry.expected) << (entry.xdg ? entry.xdg : "(unset)");
  }
}

TEST_F(SaveAreaTest, UnknownUntilTheGameIsNamedAndCreatedOnDemand) {
  TemporaryFolder data;
  ScopedEnvironment xdg("XDG_DATA_HOME", data.Path().string().c_str());
  GameProjectName = "";
  EXPECT_STREQ(SaveAreaDirectory(), "");
  EXPECT_FALSE(SaveFileData("early.txt", "x", 1));

  GameProjectName = "Demo";
  const fs::path area = data.Path() / "Demo";
  EXPECT_EQ(std::string(SaveAreaDirectory()), area.string() + "/");
  EXPECT_FALSE(fs::exists(area));  // nothing is made until something is saved
  ASSERT_TRUE(SaveFileData("sub/save.txt", "hello", 5));
  EXPECT_EQ(ReadText(area / "sub" / "save.txt"), "hello");
}

// ---------------------------------------------------------------------------
// Splash placement

TEST(SplashTest, PictureKeepsItsShapeCentredInTheWindow) {
  const struct {
    int32_t windowWidth, windowHeight, imageWidth, imageHeight;
    SplashRectangle expected;
  } cases[] = {
      {1600, 900, 1024, 1024, {350, 0, 1250, 900}},  // bars left and right
      {900, 1600, 1024, 1024, {0, 350, 900, 1250}},  // bars top and bottom
      {800, 600, 400, 300, {0, 0, 800, 600}},         // same shape fills
      {800, 600, 0, 300, {0, 0, 800, 600}},           // no picture size: whole window
  };
  for (const auto& entry : cases) {
    const SplashRectangle place = FitSplash(entry.windowWidth, entry.windowHeight, entry.imageWidth, entry.imageHeight);
    EXPECT_FLOAT_EQ(place.left, entry.expected.left);
    EXPECT_FLOAT_EQ(place.top, entry.expected.top);
    EXPECT_FLOAT_EQ(place.right, entry.expected.right);
    EXPECT_FLOAT_EQ(place.bottom, entry.expected.bottom);
  }
}

TEST(SplashTest, HeadlessRunShowsNoSplash) {
  TemporaryFolder bundle;
  WriteText(bundle.Path() / "splash.png", "not really a picture");
  SetBundleFolder(bundle.Path().string().c_str());
  EXPECT_TRUE(SplashExists());
  HeadlessMode = true;
  ShowSplash();
  EXPECT_EQ(SplashFramesDrawn(), 0);
  HeadlessMode = false;
  SetBundleFolder(nullptr);
}

// ---------------------------------------------------------------------------
// Crash report

TEST(CrashReportTest, ListsTheCallChainAndTheFault) {
  StackTraceFrame outer{nullptr, "tsl_Script_outer", 4};
  StackTraceFrame noLine{&outer, "tsl_Script_middle", -1};
  StackTraceFrame inner{&noLine, "tsl_Object_player_Step_0", 0};
  char report[1024];
  const size_t length =
      FormatCrashReport(report, sizeof(report), 11, reinterpret_cast<const void*>(uintptr_t{0xdead0}), &inner);
  EXPECT_EQ(std::string(report, length),
            "\nException detected during headless!\nTSL stack frame is!\n"
            "tsl_Object_player_Step_0:1\ntsl_Script_middle\ntsl_Script_outer:5\n"
            "Failing function is\ntsl_Object_player_Step_0\n"
            "Exception happened code=0000000b address=0xdead0\n");
}

TEST(CrashReportTest, StaysInsideItsBufferAndStopsOnALoopedChain) {
  StackTraceFrame looped{nullptr, "tsl_Script_loop", 1};
  looped.previous = &looped;
  char small[40];
  const size_t length = FormatCrashReport(small, sizeof(small), 6, nullptr, &looped);
  EXPECT_EQ(length, sizeof(small) - 1);
  EXPECT_EQ(small[sizeof(small) - 1], '\0');

  std::vector<char> large(1 << 16);
  const std::string text(large.data(), FormatCrashReport(large.data(), large.size(), 6, nullptr, &looped));
  size_t frames = 0;
  for (size_t at = text.find("tsl_Script_loop:2\n"); at != std::string::npos; at = text.find("tsl_Script_loop:2\n", at + 1)) {
    ++frames;
  }
  EXPECT_EQ(frames, 256u);
  EXPECT_NE(text.find("code=00000006 address=0x0\n"), std::string::npos);
}

TEST(CrashReportTest, AFaultInAHeadlessRunEndsTheProcessWithCodeOne) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        InstallHeadlessCrashReport();
        std::raise(SIGSEGV);
      },
      ::testing::ExitedWithCode(1), "");
}

TEST(CrashReportTest, WithoutCompiledCodeNamesNoFunction) {
  char report[256];
  const std::string text(report, FormatCrashReport(report, sizeof(report), 6, nullptr, nullptr));
  EXPECT_EQ(text, "\nException detected during headless!\nTSL stack frame is!\nException happened code=00000006 address=0x0\n");
}

// ---------------------------------------------------------------------------
// File-system support

TEST(FileSupportTest, TemporaryFolderFollowsTheEnvironment) {
  const struct {
    const char* tmpdir;
    const char* temp;
    const char* tmp;
    const char* expected;
  } cases[] = {
      {"/scratch/", "/t1", "/t2", "/scratch"},
      {nullptr, "/t1", "/t2", "/t1"},
      {"", nullptr, "/t2", "/t2"},
      {nullptr, nullptr, nullptr, "/tmp"},
  };
  for (const auto& entry : cases) {
    ScopedEnvironment tmpdir("TMPDIR", entry.tmpdir);
    ScopedEnvironment temp("TEMP", entry.temp);
    ScopedEnvironment tmp("TMP", entry.tmp);
    EXPECT_STREQ(InitTempDirectory(), entry.expected);
    EXPECT_EQ(GetTempDirectory(), entry.expected);
  }
}

TEST(FileSupportTest, SmallNameHelpers) {
  EXPECT_TRUE(IsDotOrDotDot("."));
  EXPECT_TRUE(IsDotOrDotDot(".."));
  EXPECT_FALSE(IsDotOrDotDot("..."));
  EXPECT_FALSE(IsDotOrDotDot(".a"));
  EXPECT_FALSE(IsDotOrDotDot(nullptr));

  std::string name = "a\\b\\";
  StripTrailingBackslash(name);
  EXPECT_EQ(name, "a\\b");
  StripTrailingBackslash(name);
  EXPECT_EQ(name, "a\\b");

  TemporaryFolder folder;
  EXPECT_TRUE(CreateFolder((folder.Path() / "one").string().c_str()));
  EXPECT_FALSE(CreateFolder((folder.Path() / "one").string().c_str()));  // exists already
  EXPECT_FALSE(CreateFolder((folder.Path() / "two" / "three").string().c_str()));  // parents are not made
  EXPECT_FALSE(CreateFolder(""));
}

// ---------------------------------------------------------------------------
// Prepare sequence

class PrepareGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedStartup_ = StartupConsole;
    savedOutput_ = OutputConsole;
    StartupConsole = &startupLog_;
    OutputConsole = &outputLog_;
    HeadlessMode = true;
    ErrorsSuppressed = true;
  }
  void TearDown() override {
    SetConstantDeclarations({});
    StartupConsole = savedStartup_;
    OutputConsole = savedOutput_;
    HeadlessMode = false;
    ErrorsSuppressed = false;
  }

  RecordingConsole startupLog_;
  RecordingConsole outputLog_;

 private:
  tagIConsole* savedStartup_ = nullptr;
  tagIConsole* savedOutput_ = nullptr;
};

TEST_F(PrepareGameTest, LogsEveryStepInOrder) {
  ASSERT_TRUE(PrepareGame());
  EXPECT_EQ(startupLog_.log,
            "Extension_Prepare() \nCode_Constant_Prepare() \nScript_Prepare() \nTimeLine_Prepare() \n"
            "Object_Prepare() \nPreparing 0 objects:\nRoom_Prepare() \nSound_Prepare() \nInitGraphics() \n"
            "Finished PrepareGame() \n");
  EXPECT_EQ(outputLog_.log, "");
}

TEST_F(PrepareGameTest, FirstFailingStepShowsOneMessageAndEndsTheSequence) {
  SetConstantDeclarations({{"9lives", "9"}});
  EXPECT_FALSE(PrepareGame());
  EXPECT_EQ(startupLog_.log, "Extension_Prepare() \nCode_Constant_Prepare() \n");
  EXPECT_NE(outputLog_.log.find("Failed to define the constants.\n"), std::string::npos);
  EXPECT_EQ(outputLog_.log.find("Failed to compile"), std::string::npos);
}

}  // namespace
