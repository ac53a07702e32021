// The TypeError that the object runtime raises for a refused operation.
//
// Stand-in until error objects and exceptions arrive: with nothing to catch
// a thrown error, the refusal is reported as the runtime's script error with
// the error's message.
#pragma once

struct ScriptValue;

// Raises a TypeError with the message; answers 2 (the "rejected while
// throwing" result of the property operations).
int JS_ThrowTypeError(const char* message);
