// The dialog, highscore and splash built-ins of the interaction family.
//
// Modal dialogs end with IO_ClearAll, so the keys and clicks that closed
// them do not reach the game. A headless run never blocks on a dialog: a
// message goes to the console, a question answers no and an input query
// counts as cancelled.
#include <iterator>
#include <string>

#include "host/win32/MessageBox.h"
#include "runtime/Base/Value.h"
#include "runtime/Base/ValueCompare.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Function/Function_Interaction.h"
#include "runtime/Graphics_API/Window.h"
#include "runtime/IO/Highscore.h"
#include "runtime/IO/Input.h"
#include "runtime/Main/FileSupport.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Networking/AsyncDialogs.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Platform/PlatformHelpers.h"
#include "runtime/Support/Console.h"
#include "runtime/Support/Error.h"
#include "runtime/Variable/GlobalVariables.h"

namespace {

#define DIALOG_BUILTIN(name) \
  void name(ScriptValue& result, CInstance* /*self*/, CInstance* /*other*/, int32_t /*argc*/, ScriptValue* args)

// Settings the platform's highscore display would use (stored, not shown).
struct HighscoreDisplaySettings {
  uint32_t background = 0;
  bool border = false;
  uint32_t colours[3] = {};
  std::string fontName = "Times New Roman";
  int32_t fontSize = 0;
  std::string caption = "Top Ten Players";
  std::string escapeText = "press <Escape> to close";
};
HighscoreDisplaySettings highscoreDisplay;

// Splash and show settings (stored, no effect on this platform).
struct SplashSettings {
  std::string caption;
  bool fullScreen = false, border = false, adapt = false, top = false, main = false;
  bool cursor = false, interrupt = false, stopKey = false, stopMouse = false;
  int32_t width = 0, height = 0;
  uint32_t colour = 0;
  double scale = 0.0;
};
SplashSettings splash;

// The text of any value, "#" read as a line break in older games.
std::string TextOfAnyValue(const ScriptValue& value) {
  char* text = ValueToAllocatedText(value);
  if (text == nullptr) return "";
  ConvertHashToNewline(text);
  std::string copy = text;
  MEM_FREE(text);
  return copy;
}

// The yes/no dialog; no in a headless run (the question is logged).
bool ShowQuestionDialog(const char* caption, const char* text) {
  if (HeadlessMode) {
    OutputConsole->Output("%s\n", text);
    return false;
  }
  const char* const buttons[] = {"No", "Yes"};
  return HostShowButtonsBox(caption, text, buttons, 2) == 1;
}

std::string AskForText(ScriptValue* args, bool* confirmed) {
  const std::string defaultText = TextOfAnyValue(args[1]);
  char* answer = nullptr;
  *confirmed = ShowInputQueryDialog(Window_GetCaption(), KVGS(args, 0), defaultText.c_str(), &answer);
  std::string text = *confirmed && answer != nullptr ? answer : "";
  if (answer != nullptr) MEM_FREE(answer);
  return text;
}

void LogOnly(const char* text) { DebugConsole->Output("%s", text); }

DIALOG_BUILTIN(F_ShowMessage) {
  ShowMessageBox(TextOfAnyValue(args[0]).c_str());
  IO_ClearAll();
  AssignValueReal(result, 0.0);
}
DIALOG_BUILTIN(F_ShowQuestion) {
  const bool yes = ShowQuestionDialog(Window_GetCaption(), TextOfAnyValue(args[0]).c_str());
  IO_ClearAll();
  AssignValueBool(result, yes);
}
DIALOG_BUILTIN(F_ShowError) {
  const std::string text = KVGS(args, 0);
  ReportRuntimeError(text.c_str(), KVGB(args, 1));
  AssignValueReal(result, 0.0);
}
DIALOG_BUILTIN(F_GetString) {
  bool confirmed = false;
  const std::string text = AskForText(args, &confirmed);
  IO_ClearAll();
  AssignValueString(result, text.c_str());
}
DIALOG_BUILTIN(F_GetInteger) {
  bool confirmed = false;
  const std::string text = AskForText(args, &confirmed);
  IO_ClearAll();
  if (confirmed) AssignValueReal(result, std::strtod(text.c_str(), nullptr));
}
DIALOG_BUILTIN(F_ShowMessageAsync) {
  const int32_t id = ShowMessageAsync(Window_GetCaption(), TextOfAnyValue(args[0]).c_str());
  IO_ClearAll();
  AssignValueReal(result, id);
}
DIALOG_BUILTIN(F_ShowQuestionAsync) {
  const int32_t id = ShowQuestionAsync(Window_GetCaption(), TextOfAnyValue(args[0]).c_str());
  IO_ClearAll();
  AssignValueReal(result, id);
}
// The integer form asks the same; its answer arrives as text.
DIALOG_BUILTIN(F_GetStringAsync) {
  const std::string prompt = KVGS(args, 0);
  AssignValueReal(result, StartInputQueryAsync(Window_GetCaption(), prompt.c_str(), TextOfAnyValue(args[1]).c_str()));
}
DIALOG_BUILTIN(F_GetLoginAsync) {
  const std::string user = KVGS(args, 0);
  const std::string password = KVGS(args, 1);
  AssignValueReal(result, GetLoginAsync(user.c_str(), password.c_str()));
}

// No file dialog on this platform: the player cancels.
DIALOG_BUILTIN(F_FileDialogCancelled) {
  (void)args;
  IO_ClearAll();
  AssignValueString(result, "");
}

template <const char* Text, int Answer>
DIALOG_BUILTIN(F_NotImplementedClears) {
  (void)args;
  LogOnly(Text);
  IO_ClearAll();
  if (Answer >= 0) AssignValueReal(result, Answer);
}
template <const char* Text>
DIALOG_BUILTIN(F_NotImplementedEmptyText) {
  (void)args;
  LogOnly(Text);
  IO_ClearAll();
  AssignValueString(result, "");
}
template <const char* Text>
DIALOG_BUILTIN(F_NotImplemented) {
  (void)args;
  (void)result;
  LogOnly(Text);
}

constexpr char kShowMessageExt[] = "show_message_ext(str,but1,but2,but3) not impleneted\n";
constexpr char kShowMenu[] = "show_menu(str,default) not implemented.\n";
constexpr char kShowMenuPos[] = "show_menu_pos(X,Y,str,default) not implemented.\n";
constexpr char kShowInfo[] = "show_info(str) not supported\n";
constexpr char kLoadInfo[] = "load_info(str) not supported\n";
constexpr char kGetColor[] = "get_color(def) is not implemented\n";
constexpr char kGetDirectory[] = "get_directory(dname) not implemented.\n";
constexpr char kGetDirectoryAlt[] = "get_directory_alt(capt,root) not implemented.\n";
constexpr char kMessageAlpha[] = "message_alpha(alpha) not impleneted\n";
constexpr char kMessageBackground[] = "message_background(back) not impleneted\n";
constexpr char kMessageButton[] = "message_button(spr) not impleneted\n";
constexpr char kMessageButtonFont[] = "message_button_font(name,size,color,style) not impleneted\n";
constexpr char kMessageCaption[] = "message_caption(show,str) not impleneted\n";
constexpr char kMessageInputColor[] = "message_input_color(col) not impleneted\n";
constexpr char kMessageInputFont[] = "message_input_font(name,size,color,style) not impleneted\n";
constexpr char kMessageMouseColor[] = "message_mouse_color(col) not impleneted\n";
constexpr char kMessagePosition[] = "message_position(x,y) not impleneted\n";
constexpr char kMessageSize[] = "message_size(w,h)not impleneted\n";
constexpr char kMessageTextFont[] = "message_text_font(name,size,color,style) not impleneted\n";

DIALOG_BUILTIN(F_LoadInfo) {
  (void)args;
  LogOnly(kLoadInfo);
  AssignValueReal(result, 0.0);
}
DIALOG_BUILTIN(F_ShowInfo) {
  (void)args;
  (void)result;
  LogOnly(kShowInfo);
  IO_ClearAll();
}

// --- Highscores ------------------------------------------------------------------

DIALOG_BUILTIN(F_HighscoreAdd) {
  const std::string name = KVGS(args, 0);
  Highscore_Insert(name.c_str(), KVGI32(args, 1));
  AssignValueReal(result, 0.0);
}
DIALOG_BUILTIN(F_HighscoreAddCurrent) {
  (void)args;
  Highscore_Insert("DEFAULT", GameScore.score);
  IO_ClearAll();
  AssignValueReal(result, 0.0);
}
DIALOG_BUILTIN(F_HighscoreClear) {
  (void)args;
  Highscore_Clear();
  AssignValueReal(result, 0.0);
}
DIALOG_BUILTIN(F_HighscoreName) { AssignValueString(result, Highscore_GetName(KVGI32(args, 0))); }
DIALOG_BUILTIN(F_HighscoreValue) { AssignValueReal(result, Highscore_GetValue(KVGI32(args, 0))); }
DIALOG_BUILTIN(F_HighscoreSetBackground) {
  highscoreDisplay.background = KVGU32(args, 0);
  AssignValueReal(result, 0.0);
}
DIALOG_BUILTIN(F_HighscoreSetBorder) {
  highscoreDisplay.border = KVGB(args, 0);
  AssignValueReal(result, 0.0);
}
DIALOG_BUILTIN(F_HighscoreSetColors) {
  for (int i = 0; i < 3; ++i) highscoreDisplay.colours[i] = KVGU32(args, i);
  AssignValueReal(result, 0.0);
}
DIALOG_BUILTIN(F_HighscoreSetFont) {
  highscoreDisplay.fontName = KVGS(args, 0);
  highscoreDisplay.fontSize = KVGI32(args, 1);
  AssignValueReal(result, 0.0);
}
DIALOG_BUILTIN(F_HighscoreSetStrings) {
  highscoreDisplay.caption = KVGS(args, 0);
  Highscore_SetDefaultName(KVGS(args, 1));
  highscoreDisplay.escapeText = KVGS(args, 2);
  AssignValueReal(result, 0.0);
}
DIALOG_BUILTIN(F_HighscoreShow) {
  KVGI32(args, 0);
  HighscoreShowStub();
  IO_ClearAll();
  AssignValueReal(result, 0.0);
}
DIALOG_BUILTIN(F_HighscoreShowExt) {
  KVGI32(args, 0);
  highscoreDisplay.background = KVGU32(args, 1);
  highscoreDisplay.border = KVGB(args, 2);
  highscoreDisplay.colours[0] = KVGU32(args, 3);
  highscoreDisplay.colours[1] = KVGU32(args, 4);
  highscoreDisplay.fontName = KVGS(args, 5);
  highscoreDisplay.fontSize = KVGI32(args, 6);
  HighscoreShowStub();
  IO_ClearAll();
  AssignValueReal(result, 0.0);
}

// --- Splash and show -----------------------------------------------------------------

void StoreShowFlags(ScriptValue* args) {
  splash.fullScreen = KVGB(args, 1);
  splash.main = !splash.fullScreen;
}

// Runs a platform hook; a hook that fails reports the error.
void RunShowHook(bool (*hook)(), const char* failure) {
  if (!hook()) ReportRuntimeError(failure, false);
  IO_ClearAll();
}

constexpr char kImageMissing[] = "Image file not found.";
constexpr char kVideoMissing[] = "Video file not found (or name too long).";
constexpr char kTextMissing[] = "Text file not found.";

DIALOG_BUILTIN(F_ShowImage) {
  StoreShowFlags(args);
  RunShowHook(ShowImageStub, kImageMissing);
  AssignValueReal(result, 0.0);
}
DIALOG_BUILTIN(F_ShowVideo) {
  StoreShowFlags(args);
  RunShowHook(ShowVideoStub, kVideoMissing);
  AssignValueReal(result, 0.0);
}
DIALOG_BUILTIN(F_ShowText) {
  StoreShowFlags(args);
  splash.colour = KVGU32(args, 2);
  RunShowHook(ShowTextStub, kTextMissing);
  AssignValueReal(result, 0.0);
}
template <bool (*Hook)(), const char* Failure>
DIALOG_BUILTIN(F_SplashShow) {
  (void)args;
  RunShowHook(Hook, Failure);
  AssignValueReal(result, 0.0);
}
DIALOG_BUILTIN(F_SplashSetCaption) {
  splash.caption = KVGS(args, 0);
  AssignValueReal(result, 0.0);
}
DIALOG_BUILTIN(F_SplashSetSize) {
  splash.width = KVGI32(args, 0);
  splash.height = KVGI32(args, 1);
  AssignValueReal(result, 0.0);
}
DIALOG_BUILTIN(F_SplashSetColor) {
  splash.colour = KVGU32(args, 0);
  AssignValueReal(result, 0.0);
}
DIALOG_BUILTIN(F_SplashSetScale) {
  splash.scale = KVGR(args, 0);
  AssignValueReal(result, 0.0);
}
template <bool SplashSettings::*Flag>
DIALOG_BUILTIN(F_SplashSetFlag) {
  splash.*Flag = KVGB(args, 0);
  AssignValueReal(result, 0.0);
}

const BuiltinRow kRows[] = {
    BUILTIN_ROW("show_message", 1, F_ShowMessage),
    BUILTIN_ROW("show_question", 1, F_ShowQuestion),
    BUILTIN_ROW("show_error", 2, F_ShowError),
    BUILTIN_ROW("get_string", 2, F_GetString),
    BUILTIN_ROW("get_integer", 2, F_GetInteger),
    BUILTIN_ROW("get_open_filename", 2, F_FileDialogCancelled),
    BUILTIN_ROW("get_open_filename_ext", 4, F_FileDialogCancelled),
    BUILTIN_ROW("get_save_filename", 2, F_FileDialogCancelled),
    BUILTIN_ROW("get_save_filename_ext", 4, F_FileDialogCancelled),
    BUILTIN_ROW("show_message_async", 1, F_ShowMessageAsync),
    BUILTIN_ROW("show_question_async", 1, F_ShowQuestionAsync),
    BUILTIN_ROW("get_string_async", 2, F_GetStringAsync),
    BUILTIN_ROW("get_integer_async", 2, F_GetStringAsync),
    BUILTIN_ROW("get_login_async", 2, F_GetLoginAsync),
    BUILTIN_ROW("show_message_ext", 4, (F_NotImplementedClears<kShowMessageExt, 1>)),
    BUILTIN_ROW("show_menu", 2, (F_NotImplementedClears<kShowMenu, 0>)),
    BUILTIN_ROW("show_menu_pos", 4, (F_NotImplementedClears<kShowMenuPos, 0>)),
    BUILTIN_ROW("show_info", 0, F_ShowInfo),
    BUILTIN_ROW("load_info", 1, F_LoadInfo),
    BUILTIN_ROW("get_color", 1, (F_NotImplementedClears<kGetColor, 0>)),
    BUILTIN_ROW("get_directory", 1, F_NotImplementedEmptyText<kGetDirectory>),
    BUILTIN_ROW("get_directory_alt", 2, F_NotImplementedEmptyText<kGetDirectoryAlt>),
    BUILTIN_ROW("message_alpha", 1, F_NotImplemented<kMessageAlpha>),
    BUILTIN_ROW("message_background", 1, F_NotImplemented<kMessageBackground>),
    BUILTIN_ROW("message_button", 1, F_NotImplemented<kMessageButton>),
    BUILTIN_ROW("message_button_font", 4, F_NotImplemented<kMessageButtonFont>),
    BUILTIN_ROW("message_caption", 2, F_NotImplemented<kMessageCaption>),
    BUILTIN_ROW("message_input_color", 1, F_NotImplemented<kMessageInputColor>),
    BUILTIN_ROW("message_input_font", 4, F_NotImplemented<kMessageInputFont>),
    BUILTIN_ROW("message_mouse_color", 1, F_NotImplemented<kMessageMouseColor>),
    BUILTIN_ROW("message_position", 2, F_NotImplemented<kMessagePosition>),
    BUILTIN_ROW("message_size", 2, F_NotImplemented<kMessageSize>),
    BUILTIN_ROW("message_text_font", 4, F_NotImplemented<kMessageTextFont>),
    BUILTIN_ROW("highscore_add", 2, F_HighscoreAdd),
    BUILTIN_ROW("highscore_add_current", 0, F_HighscoreAddCurrent),
    BUILTIN_ROW("highscore_clear", 0, F_HighscoreClear),
    BUILTIN_ROW("highscore_name", 1, F_HighscoreName),
    BUILTIN_ROW("highscore_value", 1, F_HighscoreValue),
    BUILTIN_ROW("highscore_set_background", 1, F_HighscoreSetBackground),
    BUILTIN_ROW("highscore_set_border", 1, F_HighscoreSetBorder),
    BUILTIN_ROW("highscore_set_colors", 3, F_HighscoreSetColors),
    BUILTIN_ROW("highscore_set_font", 3, F_HighscoreSetFont),
    BUILTIN_ROW("highscore_set_strings", 3, F_HighscoreSetStrings),
    BUILTIN_ROW("highscore_show", 1, F_HighscoreShow),
    BUILTIN_ROW("highscore_show_ext", 7, F_HighscoreShowExt),
    BUILTIN_ROW("show_image", 3, F_ShowImage),
    BUILTIN_ROW("show_video", 3, F_ShowVideo),
    BUILTIN_ROW("show_text", 4, F_ShowText),
    BUILTIN_ROW("splash_show_image", 2, (F_SplashShow<ShowImageStub, kImageMissing>)),
    BUILTIN_ROW("splash_show_text", 2, (F_SplashShow<ShowTextStub, kTextMissing>)),
    BUILTIN_ROW("splash_show_video", 2, (F_SplashShow<ShowVideoStub, kVideoMissing>)),
    BUILTIN_ROW("splash_set_caption", 1, F_SplashSetCaption),
    BUILTIN_ROW("splash_set_size", 2, F_SplashSetSize),
    BUILTIN_ROW("splash_set_color", 1, F_SplashSetColor),
    BUILTIN_ROW("splash_set_scale", 1, F_SplashSetScale),
    BUILTIN_ROW("splash_set_fullscreen", 1, F_SplashSetFlag<&SplashSettings::fullScreen>),
    BUILTIN_ROW("splash_set_border", 1, F_SplashSetFlag<&SplashSettings::border>),
    BUILTIN_ROW("splash_set_adapt", 1, F_SplashSetFlag<&SplashSettings::adapt>),
    BUILTIN_ROW("splash_set_top", 1, F_SplashSetFlag<&SplashSettings::top>),
    BUILTIN_ROW("splash_set_main", 1, F_SplashSetFlag<&SplashSettings::main>),
    BUILTIN_ROW("splash_set_cursor", 1, F_SplashSetFlag<&SplashSettings::cursor>),
    BUILTIN_ROW("splash_set_interrupt", 1, F_SplashSetFlag<&SplashSettings::interrupt>),
    BUILTIN_ROW("splash_set_stop_key", 1, F_SplashSetFlag<&SplashSettings::stopKey>),
    BUILTIN_ROW("splash_set_stop_mouse", 1, F_SplashSetFlag<&SplashSettings::stopMouse>),
};

}  // namespace

void RegisterDialogFunctions() { AddBuiltinRows(kRows, int32_t(std::size(kRows))); }
