#include "runtime/Support/ErrorDialog.h"

#include <chrono>
#include <cstring>
#include <thread>

#include "host/win32/Clipboard.h"
#include "host/win32/MessageBox.h"
#include "host/win32/SystemDebugger.h"
#include "runtime/Debug/DebuggerLink.h"
#include "runtime/Graphics_API/DisplaySeam.h"
#include "runtime/Main/RunnerGlobals.h"

bool BreakOnError = false;

namespace {

constexpr const char* kDialogTitle = "Code Error";
constexpr int kUnderscoreLineLength = 43;
constexpr int kTabWidth = 7;

constexpr ErrorDialogHost kPlatformHost = {HostShowButtonsBox, HostSetClipboardText};
const ErrorDialogHost* dialogHost = &kPlatformHost;

// What the record is showing while the dialog is open.
ErrorDialogRecord ErrorDialog = {nullptr, false};

enum class DialogCommand { Abort, Ignore, Copy, Clear };

struct DialogButtons {
  const char* labels[4];
  DialogCommand commands[4];
  int count = 0;

  void Add(const char* label, DialogCommand command) {
    labels[count] = label;
    commands[count] = command;
    ++count;
  }
};

// "Ignore" is offered only when the record allows ignoring.
DialogButtons ButtonsFor(const ErrorDialogRecord& record) {
  DialogButtons buttons;
  buttons.Add("Abort", DialogCommand::Abort);
  if (record.canIgnore) buttons.Add("Ignore", DialogCommand::Ignore);
  buttons.Add("Copy", DialogCommand::Copy);
  buttons.Add("Clear", DialogCommand::Clear);
  return buttons;
}

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// Gives the window a moment and lets it handle pending messages before the
// modal box takes over.
void SettleBeforeDialog() {
  using namespace std::chrono_literals;
  std::this_thread::sleep_for(100ms);
  ProcessMessages();
  std::this_thread::sleep_for(100ms);
  ProcessMessages();
}

}  // namespace

std::string LayOutErrorDialogText(const char* text) {
  if (text == nullptr) text = "";
  size_t length = std::strlen(text);
  size_t limit = 2 * length + 255;

  std::string laidOut = "\r\n";
  laidOut.append(kUnderscoreLineLength, '_');
  laidOut += "\r\n";
  for (size_t i = 0; i < length && laidOut.size() < limit; ++i) {
    char c = text[i];
    if (IsLineEnd(c)) {
      laidOut += "\r\n";
      if (IsLineEnd(text[i + 1])) ++i;
    } else if (c == '\t') {
      laidOut.append(kTabWidth, ' ');
    } else {
      laidOut += c;
    }
  }
  if (laidOut.size() > limit) laidOut.resize(limit);
  return laidOut;
}

bool ShowErrorDialog(const char* text, bool canIgnore) {
  Display_BeforeDialog();
  std::string laidOut = LayOutErrorDialogText(text);
  ErrorDialog = {laidOut.c_str(), canIgnore};

  bool abort;
  if (DebuggerIsConnected()) {
    // The debugger decides: the game never stops in the dialog.
    DebuggerSetErrorText(ErrorDialog.text);
    DebuggerErrorHandOver();
    DebuggerSetErrorText(nullptr);
    abort = false;
  } else {
    abort = RunErrorDialog(ErrorDialog) == ERROR_DIALOG_ABORT;
  }
  ErrorDialog = {nullptr, false};
  return abort;
}

int RunErrorDialog(ErrorDialogRecord& record) {
  if (BreakOnError && HostDebuggerAttached()) HostBreakIntoDebugger();
  SettleBeforeDialog();

  DialogButtons buttons = ButtonsFor(record);
  for (;;) {
    // After "Clear" the box shows a blank text, as the cleared edit field does.
    const char* shown = record.text != nullptr ? record.text : " ";
    int pressed = dialogHost->showButtons(kDialogTitle, shown, buttons.labels, buttons.count);
    if (pressed < 0 || pressed >= buttons.count) {
      return record.canIgnore ? ERROR_DIALOG_IGNORE : ERROR_DIALOG_ABORT;
    }
    switch (buttons.commands[pressed]) {
      case DialogCommand::Abort:
        return ERROR_DIALOG_ABORT;
      case DialogCommand::Ignore:
        return ERROR_DIALOG_IGNORE;
      case DialogCommand::Copy:
        if (record.text != nullptr) dialogHost->setClipboardText(record.text);
        break;
      case DialogCommand::Clear:
        record.text = nullptr;
        break;
    }
  }
}

void SetErrorDialogHost(const ErrorDialogHost* host) {
  dialogHost = host != nullptr ? host : &kPlatformHost;
}
