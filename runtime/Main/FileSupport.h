// The shell routines of the runtime that the file module (runtime/IO) does
// not carry: the temporary folder, one-folder creation, the top-most message
// box of start-up failures, the file-open dialog and two empty hooks.
// Texts are UTF-8; new strings belong to the caller as std::string.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Finds the temporary folder: $TMPDIR, else $TEMP, else $TMP, else "/tmp"
// (the first that is set and not empty), without a trailing separator.
// Replaces the stored folder and answers it.
const char* InitTempDirectory();
// The stored temporary folder ("" before InitTempDirectory).
std::string GetTempDirectory();

// Removes one final "\" or "/" from the text.
void StripTrailingBackslash(std::string& name);
// Creates the one folder (not its parents); true when it was created.
bool CreateFolder(const char* name);
// True for "." and "..".
bool IsDotOrDotDot(const char* name);

// A modal box with the text, captioned with the window caption; in headless
// runs the text is logged on OutputConsole instead. Answers the button
// pressed (1, the only one).
int ShowMessageBox(const char* text);

// The file-open dialog. There is no native file dialog on this platform
// without a desktop toolkit, so no file is ever chosen: the loader then ends
// the start-up as it does when the player cancels.
std::optional<std::string> ChooseFileDialog();

// Called by the loader when the game data image is compiled into the
// program; nothing to do.
void DataImageHook(const uint8_t* image, uint32_t size);
// Called at shut-down; nothing to release.
void SupportShutdownHook();
