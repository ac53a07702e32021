#include "runtime/Function/Function_Clipboard.h"

#include <string>

#include "host/win32/Clipboard.h"
#include "host/win32/Process.h"
#include "host/win32/Window.h"
#include "runtime/Base/Value.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Graphics_API/DisplayDevice.h"
#include "runtime/Graphics_API/Window.h"

// The clipboard built-ins report nothing: a clipboard that cannot be reached
// reads as empty and refuses writes.
void F_ClipboardHasText(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue*) {
  AssignValueBool(result, HostClipboardHasText());
}

void F_ClipboardGetText(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue*) {
  const std::string text = HostClipboardHasText() ? HostGetClipboardText() : std::string();
  AssignValueString(result, text.c_str());
}

// A missing text gives 0 and leaves the clipboard alone; an empty text
// leaves it empty.
void F_ClipboardSetText(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  if (argc < 1 || args[0].Kind() != KIND_STRING) {
    AssignValueReal(result, 0.0);
    return;
  }
  HostSetClipboardText(KVGS(args, 0));
}

// Sets the window's title only; the caption the runtime keeps is unchanged.
void F_SetApplicationTitle(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const char* title = KVGS(args, 0);
  if (MainWindow.handle != nullptr) HostWindow_SetTitle(MainWindow.handle, title);
}

void F_SetProgramPriority(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  HostSetProgramPriority(KVGI32(args, 0));
}

// The host window and the device as pointer values (null before start-up).
void F_WindowHandle(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue*) {
  FreeValue(result);
  result = MakePointerValue(MainWindow.handle);
}

void F_WindowDevice(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue*) {
  FreeValue(result);
  result = MakePointerValue(GR_D3D_Device);
}
