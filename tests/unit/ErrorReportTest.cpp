#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/Code/ResourceSeam.h"
#include "runtime/Code/RunningCode.h"
#include "runtime/Graphics_API/ShaderErrorState.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Room/Room.h"
#include "runtime/Run/RunCommands.h"
#include "runtime/Run/CurrentEvent.h"
#include "runtime/Support/Console.h"
#include "runtime/Support/Error.h"
#include "runtime/Support/ErrorDialog.h"

namespace {

namespace fs = std::filesystem;

const std::string kHashRule(92, '#');
const std::string kDashRule(92, '-');

// The report of an error with no running code entry and no call chain.
std::string BareReport(const std::string& place) {
  return kHashRule + "\n" + place + "\n" + kHashRule + "\n" + kDashRule + "\n";
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

// A scripted stand-in for the message box and the clipboard.
struct FakeDialog {
  struct Shown {
    std::string text;
    std::vector<std::string> buttons;
  };
  std::vector<Shown> shown;
  std::vector<std::string> presses;  // labels to press, in order; then -1
  std::vector<std::string> clipboard;
};
FakeDialog* fakeDialog = nullptr;

int FakeShowButtons(const char* title, const char* text, const char* const* buttons, int count) {
  EXPECT_STREQ(title, "Code Error");
  FakeDialog::Shown shown{text, {}};
  for (int i = 0; i < count; ++i) shown.buttons.emplace_back(buttons[i]);
  fakeDialog->shown.push_back(shown);
  size_t step = fakeDialog->shown.size() - 1;
  if (step >= fakeDialog->presses.size()) return -1;
  for (int i = 0; i < count; ++i) {
    if (fakeDialog->presses[step] == buttons[i]) return i;
  }
  ADD_FAILURE() << "no button " << fakeDialog->presses[step];
  return -1;
}

bool FakeSetClipboard(const char* text) {
  fakeDialog->clipboard.emplace_back(text);
  return true;
}

constexpr ErrorDialogHost kFakeHost = {FakeShowButtons, FakeSetClipboard};

// A dialog must never open: the process ends with a code of its own.
int DialogThatMustNotOpen(const char*, const char*, const char* const*, int) { std::_Exit(3); }
constexpr ErrorDialogHost kForbiddenHost = {DialogThatMustNotOpen, FakeSetClipboard};

class ErrorReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetErrorState();
    ResetConsoleOutputs();
    HeadlessMode = true;
    DisplayErrors = true;
    EveryErrorAborts = false;
    GameChangeActive = false;
    NewDataFormat = false;
    ExitCode = 0;
    NewRoomCode = ROOM_NONE;
    CurrentEvent = {3, 0, 0, 0};
    CurrentRoomIndex = -1;
    GameStackTraceHead = nullptr;
    RunningCode = nullptr;
    ShaderErrorState = {nullptr, false};
    ClearResourceNamesForTesting();
    SetResourceNamesForTesting(ResourceKind::Object, {"ob_enemy", "ob_player"});
    SetResourceNamesForTesting(ResourceKind::Room, {"rm_title", "rm_level1"});
    fakeDialog = &dialog_;
    SetErrorDialogHost(&kFakeHost);
    ::testing::internal::CaptureStdout();
  }
  void TearDown() override {
    stdout_ = ::testing::internal::GetCapturedStdout();
    SetErrorDialogHost(nullptr);
    fakeDialog = nullptr;
    ClearResourceNamesForTesting();
    ResetConsoleOutputs();
    ResetErrorState();
    GameStackTraceHead = nullptr;
    RunningCode = nullptr;
    HeadlessMode = false;
  }

  FakeDialog dialog_;
  std::string stdout_;
};

// ---------------------------------------------------------------------------
// Place text and report

TEST_F(ErrorReportTest, StepEventErrorNamesActionEventAndObject) {
  CurrentEvent = {3, 0, 1, 0};  // Step event of ob_player, first action
  for (bool fatal : {false, true}) {
    SCOPED_TRACE(fatal);
    ResetErrorState();
    ReportRuntimeError("Variable not set.", fatal);
    std::string place =
        std::string(fatal ? "FATAL " : "") +
        "ERROR in\naction number 1\nof  Step Event0\nfor object ob_player:\n\n\nVariable not set.";
    EXPECT_EQ(GetLastErrorText(), BareReport(place));
    EXPECT_TRUE(GameErrorOccurred);
    EXPECT_EQ(ErrorAborting, fatal);
    EXPECT_EQ(ExitCode, 1);
  }
}

TEST_F(ErrorReportTest, PlaceTextOfEachKindOfCode) {
  struct Case {
    const char* title;
    EventRecord event;
    int room;
    ShaderErrorRecord shader;
    bool fatal;
    const char* place;
  } cases[] = {
      {"alarm", {2, 3, 0, 4}, -1, {}, false,
       "ERROR in\naction number 5\nof Alarm Event for alarm 3\nfor object ob_enemy:\n\n\nmsg"},
      {"key press", {9, 65, 1, 0}, -1, {}, false,
       "ERROR in\naction number 1\nof Key Press Event for A-key Key\nfor object ob_player:\n\n\nmsg"},
      {"unknown object", {0, 0, 7, 0}, -1, {}, false,
       "ERROR in\naction number 1\nof Create Event\nfor object <undefined>:\n\n\nmsg"},
      {"room creation code", {EVENT_ROOM_CREATION_CODE, 0, 0, 0}, 1, {}, false,
       "FATAL ERROR in Room Creation Code for room rm_level1\n\n\nmsg\n"},
      {"room creation code, fatal", {EVENT_ROOM_CREATION_CODE, 0, 0, 0}, 0, {}, true,
       "FATAL FATAL ERROR in Room Creation Code for room rm_title\n\n\nmsg\n"},
      {"fragment shader", {EVENT_SHADER_COMPILATION, 0, 0, 0}, -1, {"sh_glow", true}, true,
       "FATAL ERROR in Fragment Shader compilation\n\nShaderName: sh_glow\n\n\nmsg\n"},
      {"vertex shader", {EVENT_SHADER_COMPILATION, 0, 0, 0}, -1, {"sh_glow", false}, false,
       "FATAL ERROR in Vertex Shader compilation\n\nShaderName: sh_glow\n\n\nmsg\n"},
      {"time line", {EVENT_TIME_LINE, 30, 0, 1}, -1, {}, false,
       "ERROR in\naction number 2\nat time step30\nof time line <undefined>:\n\n\nmsg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    ResetErrorState();
    CurrentEvent = c.event;
    CurrentRoomIndex = c.room;
    ShaderErrorState = c.shader;
    ReportRuntimeError("msg", c.fatal);
    EXPECT_EQ(GetLastErrorText(), BareReport(c.place));
  }
}

TEST_F(ErrorReportTest, CallStackListsFramesInnermostFirst) {
  StackTraceFrame outer{nullptr, "C", 5};
  StackTraceFrame middle{&outer, "B", -1};
  StackTraceFrame inner{&middle, "A", 12};
  StackTraceFrame* head = &inner;
  GameStackTraceHead = &head;
  RunningCodeEntry code{"tsl_Object_ob_player_Step_0", nullptr};
  RunningCode = &code;
  CurrentEvent = {3, 0, 1, 0};

  ReportRuntimeError("boom", false);
  std::string expected = kHashRule + "\n" +
                         "ERROR in\naction number 1\nof  Step Event0\nfor object ob_player:\n\n\nboom\n" +
                         "at tsl_Object_ob_player_Step_0\n" + kHashRule + "\n" + kDashRule + "\n" +
                         "called from - A (line 12)\n"
                         "called from - B\n"
                         "called from - C (line 5)\n";
  EXPECT_EQ(GetLastErrorText(), expected);
}

// The place text is formatted from a separate prefix: a long message fills
// the place buffer without corrupting it, cut at 32,767 characters, and the
// report keeps at most 16,383 of it.
TEST_F(ErrorReportTest, LongMessageIsCutNotCorrupted) {
  std::string message(40000, 'm');
  ReportRuntimeError(message.c_str(), true);
  std::string report = GetLastErrorText();
  std::string start = kHashRule + "\nFATAL ERROR in\naction number 1\nof  Step Event0\nfor object ob_enemy:\n\n\n";
  ASSERT_EQ(report.compare(0, start.size(), start), 0);
  size_t placeEnd = kHashRule.size() + 1 + TErrStreamConsole::kPieceLimit;
  EXPECT_EQ(report.substr(start.size(), placeEnd - start.size()),
            std::string(placeEnd - start.size(), 'm'));
  EXPECT_EQ(report.substr(placeEnd), kHashRule + "\n" + kDashRule + "\n");
}

// ---------------------------------------------------------------------------
// The sink: dialog, console line, abort

TEST_F(ErrorReportTest, ErrorLineGoesToTheOutputConsole) {
  fs::path log = fs::temp_directory_path() / "error_report_output.log";
  fs::remove(log);
  ASSERT_TRUE(SetOutputFile(log.c_str()));
  ShowErrorMessage("first 100%s", false);
  {
    ErrorSuppressionScope probe;
    ShowErrorMessage("while suppressed", false);
  }
  EXPECT_EQ(ReadFile(log), "ERROR!!! :: first 100%s\n");
  EXPECT_STREQ(GetLastErrorText(), "while suppressed");
  fs::remove(log);
}

TEST_F(ErrorReportTest, SecondFatalErrorIsDropped) {
  ShowErrorMessage("first", true);
  EXPECT_TRUE(ErrorAborting);
  EXPECT_EQ(NewRoomCode, ROOM_STOP_RUN);
  EXPECT_TRUE(QuitRequested());
  GameErrorOccurred = false;
  ReportRuntimeError("second", true);
  ShowErrorMessage("third", false);
  EXPECT_STREQ(GetLastErrorText(), "first");
  EXPECT_FALSE(GameErrorOccurred);
  EXPECT_EQ(ExitCode, 1);
}

// Which errors open the dialog, with which buttons, and what the answer does.
TEST_F(ErrorReportTest, DialogOffersIgnoreOnlyForNonFatalErrors) {
  struct Case {
    const char* title;
    bool headless, displayErrors, everyErrorAborts, fatal;
    const char* press;
    std::vector<std::string> buttons;  // empty: no dialog
    bool aborts;
  } cases[] = {
      {"non-fatal, ignored", false, true, false, false, "Ignore", {"Abort", "Ignore", "Copy", "Clear"}, false},
      {"non-fatal, aborted", false, true, false, false, "Abort", {"Abort", "Ignore", "Copy", "Clear"}, true},
      {"fatal", false, true, false, true, "Abort", {"Abort", "Copy", "Clear"}, true},
      {"every error aborts", false, true, true, false, "Abort", {"Abort", "Copy", "Clear"}, true},
      {"headless, non-fatal", true, true, false, false, nullptr, {}, false},
      {"headless, fatal", true, true, false, true, nullptr, {}, true},
      {"-noerrors, non-fatal", false, false, false, false, nullptr, {}, false},
      {"-noerrors, fatal", false, false, false, true, nullptr, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    ResetErrorState();
    NewRoomCode = ROOM_NONE;
    dialog_ = {};
    if (c.press != nullptr) dialog_.presses = {c.press};
    HeadlessMode = c.headless;
    DisplayErrors = c.displayErrors;
    EveryErrorAborts = c.everyErrorAborts;

    ShowErrorMessage("line one\nline two", c.fatal);
    if (c.buttons.empty()) {
      EXPECT_TRUE(dialog_.shown.empty());
    } else {
      ASSERT_EQ(dialog_.shown.size(), 1u);
      EXPECT_EQ(dialog_.shown[0].buttons, c.buttons);
      EXPECT_EQ(dialog_.shown[0].text, LayOutErrorDialogText("line one\nline two"));
    }
    EXPECT_EQ(ErrorAborting, c.aborts);
    EXPECT_EQ(NewRoomCode, c.aborts ? ROOM_STOP_RUN : ROOM_NONE);
    EXPECT_STREQ(GetLastErrorText(), "line one\nline two");
  }
}

TEST_F(ErrorReportTest, CopyAndClearKeepTheDialogOpen) {
  HeadlessMode = false;
  dialog_.presses = {"Copy", "Clear", "Copy", "Ignore"};
  EXPECT_FALSE(ShowErrorDialog("oops", true));
  std::string laidOut = LayOutErrorDialogText("oops");
  ASSERT_EQ(dialog_.shown.size(), 4u);
  EXPECT_EQ(dialog_.shown[1].text, laidOut);
  EXPECT_EQ(dialog_.shown[2].text, " ") << "a cleared dialog shows a blank text";
  EXPECT_EQ(dialog_.clipboard, std::vector<std::string>{laidOut}) << "Copy after Clear copies nothing";
}

// A box that cannot be shown behaves like a run without dialogs.
TEST_F(ErrorReportTest, DialogThatCannotBeShownIgnoresOrAborts) {
  EXPECT_FALSE(ShowErrorDialog("x", true));
  EXPECT_TRUE(ShowErrorDialog("x", false));
  EXPECT_EQ(dialog_.shown.size(), 2u);
}

TEST(ErrorDialogLayoutTest, LinesEndInCrLfAndTabsBecomeSpaces) {
  const std::string head = "\r\n" + std::string(43, '_') + "\r\n";
  struct Case {
    const char* text;
    std::string laidOut;
  } cases[] = {
      {"a\r\nb\tc", "a\r\nb       c"},
      {"a\n\nb", "a\r\nb"},
      {"a\r\n\r\nb", "a\r\n\r\nb"},
      {"a\n\n\nb\n", "a\r\n\r\nb\r\n"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(LayOutErrorDialogText(c.text), head + c.laidOut);
  }
  // Tabs grow the text beyond its buffer: cut at 2 x length + 255.
  std::string tabs(100, '\t');
  std::string laidOut = LayOutErrorDialogText(tabs.c_str());
  EXPECT_EQ(laidOut.size(), 455u);
  EXPECT_EQ(laidOut.substr(head.size()), std::string(455 - head.size(), ' '));
}

// ---------------------------------------------------------------------------
// ReportScriptError

TEST_F(ErrorReportTest, SuppressedScriptErrorsOnlyRaiseTheFlag) {
  SetErrorDialogHost(&kForbiddenHost);
  HeadlessMode = false;
  ScriptErrorPending = true;  // a value the probe must give back
  {
    ErrorSuppressionScope probe;
    EXPECT_TRUE(ErrorsSuppressed);
    EXPECT_FALSE(probe.ErrorRaised());
    ReportScriptError("unable to convert %s", "x");
    EXPECT_TRUE(probe.ErrorRaised());
  }
  EXPECT_FALSE(ErrorsSuppressed);
  EXPECT_TRUE(ScriptErrorPending);
  EXPECT_STREQ(GetLastErrorText(), "");
  EXPECT_FALSE(GameErrorOccurred);
  EXPECT_EQ(ExitCode, 0);
}

TEST_F(ErrorReportTest, ScriptErrorOfAChangedGameEndsThatGame) {
  GameChangeActive = true;
  ReportScriptError("%s", "100%d done");
  EXPECT_EQ(NewRoomCode, ROOM_END_GAME);
  EXPECT_TRUE(ErrorAborting);
  std::string report = GetLastErrorText();
  EXPECT_NE(report.find("\n\n\n100%d done\n"), std::string::npos) << report;
}

TEST_F(ErrorReportTest, ScriptErrorMessageIsCutAt1023Characters) {
  GameChangeActive = true;
  std::string message(3000, 'q');
  ReportScriptError("%s", message.c_str());
  std::string report = GetLastErrorText();
  EXPECT_NE(report.find(std::string(1023, 'q') + "\n" + kHashRule), std::string::npos);
  EXPECT_EQ(report.find(std::string(1024, 'q')), std::string::npos);
}

using ErrorReportDeathTest = ErrorReportTest;

TEST_F(ErrorReportDeathTest, HeadlessFatalErrorExitsWithCodeOneAndNoDialog) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  fs::path log = fs::temp_directory_path() / "error_report_death.log";
  fs::remove(log);
  EXPECT_EXIT(
      {
        SetErrorDialogHost(&kForbiddenHost);
        HeadlessMode = true;
        SetOutputFile(log.c_str());
        ReportScriptError("Unable to find instance %d", 100234);
      },
      ::testing::ExitedWithCode(1), "");
  std::string line = ReadFile(log);
  EXPECT_EQ(line.rfind("ERROR!!! :: " + kHashRule + "\nFATAL ERROR in\n", 0), 0u) << line;
  EXPECT_NE(line.find("\n\n\nUnable to find instance 100234\n"), std::string::npos) << line;
  fs::remove(log);
}

TEST_F(ErrorReportDeathTest, FatalErrorWithDialogExitsWithCodeOneAfterIt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        HeadlessMode = false;
        dialog_.presses = {"Abort"};
        ReportScriptError("bad");
        // The dialog offered no Ignore; tell the parent through stderr.
        std::fprintf(stderr, "not reached\n");
      },
      ::testing::ExitedWithCode(1), "");
  EXPECT_EXIT(
      {
        HeadlessMode = false;
        SetErrorDialogHost(&kForbiddenHost);
        ReportScriptError("bad");
      },
      ::testing::ExitedWithCode(3), "")
      << "a windowed run does show the dialog";
}

// ---------------------------------------------------------------------------
// Event and key names

TEST(EventNamesTest, DescribeEventTexts) {
  SetResourceNamesForTesting(ResourceKind::Object, {"ob_wall"});
  struct Case {
    int type, number;
    const char* text;
  } cases[] = {
      {0, 0, "Create Event"},
      {1, 0, "Destroy Event"},
      {2, 11, "Alarm Event for alarm 11"},
      {3, 2, " Step Event2"},
      {4, 0, " Step Eventob_wall"},
      {4, 5, " Step Event<undefined>"},
      {5, 13, "Keyboard Event for <Enter> Key"},
      {6, 60, "Mouse Event for Mouse Wheel Up"},
      {6, 12, "Mouse Event for <unknown>"},
      {7, 10, "Other Event: User Defined 0"},
      {7, 58, "Other Event: Animation Update"},
      {7, 59, "Other Event: <unknown>"},
      {7, 62, "Async Event: HTTP"},
      {7, 64, "Async Event: <unknown>"},
      {8, 0, "Draw Event"},
      {9, 112, "Key Press Event for F1 Key"},
      {10, 200, "Key Release Event for <unknown> Key"},
      {11, 0, "<Unknown Event>"},
      {13, 0, "<Unknown Event>"},
      {14, 0, "PreCreate Event"},
      {15, 0, "<Unknown Event>"},
      {-7, 0, "<Unknown Event>"},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(DescribeEvent(c.type, c.number), c.text) << c.type << "/" << c.number;
  }
  ClearResourceNamesForTesting();
}

TEST(EventNamesTest, KeyNames) {
  struct Case {
    int code;
    const char* name;
  } cases[] = {
      {0, "<no key>"}, {1, "<any key>"}, {8, "<Backspace>"}, {27, "<Escape>"}, {46, "<Delete>"},
      {48, "0-key"},   {57, "9-key"},    {65, "A-key"},      {90, "Z-key"},    {96, "Keypad-0"},
      {100, "Keypad-4"}, {105, "Keypad-9"}, {106, "Keypad *"}, {108, "<unknown>"}, {111, "Keypad /"},
      {112, "F1"},     {123, "F12"},     {124, "<unknown>"}, {200, "<unknown>"}, {-1, "<unknown>"},
      {91, "<unknown>"},
  };
  for (const Case& c : cases) EXPECT_STREQ(KeyName(c.code), c.name) << c.code;
}

TEST(EventNamesTest, NumberedEventNames) {
  struct Case {
    const char* (*name)(int);
    int number;
    const char* text;
  } cases[] = {
      {MouseEventName, 0, "Left Button"},          {MouseEventName, 11, "Mouse Leave"},
      {MouseEventName, 16, "Joystick 1 Left"},     {MouseEventName, 20, "<unknown>"},
      {MouseEventName, 28, "Joystick 1 Button 8"}, {MouseEventName, 36, "Joystick 2 Button 1"},
      {MouseEventName, 58, "Glob Middle Released"}, {MouseEventName, 61, "Mouse Wheel Down"},
      {MouseEventName, 62, "<unknown>"},           {MouseEventName, -1, "<unknown>"},
      {OtherEventName, 9, "No More Health"},       {OtherEventName, 25, "User Defined 15"},
      {OtherEventName, 30, "Close Button"},        {OtherEventName, 47, "Outside View 7"},
      {OtherEventName, 50, "Boundary View 0"},     {OtherEventName, 26, "<unknown>"},
      {AsyncEventName, 60, "Image Loaded"},        {AsyncEventName, 63, "Dialog"},
      {AsyncEventName, 65, "<unknown>"},           {AsyncEventName, 66, "IAP"},
      {AsyncEventName, 72, "Save-Load"},           {AsyncEventName, 75, "System Event"},
      {AsyncEventName, 76, "<unknown>"},           {AsyncEventName, 0, "<unknown>"},
  };
  for (const Case& c : cases) EXPECT_STREQ(c.name(c.number), c.text) << c.number;
}

}  // namespace
