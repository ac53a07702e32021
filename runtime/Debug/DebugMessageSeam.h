// show_debug_message's direct entry for compiled code, until the debug
// built-in family arrives: writes the value's text as one line on the
// debug-message console. (The family adds the long-text pieces and the
// debugger-link copy.)
#pragma once

struct ScriptValue;

void ShowDebugMessage(const ScriptValue& value);
