// The "Code Error" dialog: shows an error report and lets the player abort
// the game or, when allowed, ignore the error and go on.
#pragma once

#include <string>

// What the dialog shows.
struct ErrorDialogRecord {
  const char* text;  // the laid-out report; null once "Clear" dropped it
  bool canIgnore;
};

// Answers of RunErrorDialog.
enum : int {
  ERROR_DIALOG_IGNORE = 0,
  ERROR_DIALOG_ABORT = 1,
};

// Set by the debug event "BreakOnError": an attached system debugger stops
// before the dialog opens.
extern bool BreakOnError;

// Lays out the text, shows the dialog (or hands the error to a connected
// debugger) and answers true when the player chose Abort.
bool ShowErrorDialog(const char* text, bool canIgnore);
// Shows the dialog for the record until Abort or Ignore is chosen; answers
// ERROR_DIALOG_ABORT or ERROR_DIALOG_IGNORE. A dialog that cannot be shown
// answers Ignore when ignoring is allowed (like a run without dialogs), else
// Abort.
int RunErrorDialog(ErrorDialogRecord& record);
// The dialog's text: a line of underscores, then the text with every line
// ended by CR LF (a pair of line-end characters counts once) and tabs as
// seven spaces; cut at 2 x length + 255 characters.
std::string LayOutErrorDialogText(const char* text);

// The platform operations the dialog uses. The default uses the host's
// message box and clipboard; tests put in their own.
struct ErrorDialogHost {
  // Shows a box with the buttons; index of the pressed one, -1 when no box
  // could be shown.
  int (*showButtons)(const char* title, const char* text, const char* const* buttons, int count);
  bool (*setClipboardText)(const char* text);
};
// Null restores the default.
void SetErrorDialogHost(const ErrorDialogHost* host);
