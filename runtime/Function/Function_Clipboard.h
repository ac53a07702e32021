// The text clipboard, the application title, the program priority and the
// window handle and device: small platform built-ins that the miscellaneous
// family registers.
#pragma once

#include <cstdint>

struct ScriptValue;
class CInstance;

void F_ClipboardHasText(ScriptValue& result, CInstance* self, CInstance* other, int32_t argc, ScriptValue* args);
void F_ClipboardGetText(ScriptValue& result, CInstance* self, CInstance* other, int32_t argc, ScriptValue* args);
void F_ClipboardSetText(ScriptValue& result, CInstance* self, CInstance* other, int32_t argc, ScriptValue* args);
void F_SetApplicationTitle(ScriptValue& result, CInstance* self, CInstance* other, int32_t argc, ScriptValue* args);
void F_WindowHandle(ScriptValue& result, CInstance* self, CInstance* other, int32_t argc, ScriptValue* args);
void F_WindowDevice(ScriptValue& result, CInstance* self, CInstance* other, int32_t argc, ScriptValue* args);
void F_SetProgramPriority(ScriptValue& result, CInstance* self, CInstance* other, int32_t argc, ScriptValue* args);
