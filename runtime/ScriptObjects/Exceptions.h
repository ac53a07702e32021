// Exceptions of the object runtime: try, throw and the handler search.
//
// A throw does not unwind the native stack. The handler is found at once
// among the running handler frames (innermost first), armed, and
// ExceptionPending is raised; every native routine between the throw and the
// handler's frame returns as soon as it sees the flag (STATUS_EXCEPTION), and
// the frame resumes at its handler with ThrownValue. An exception that no
// frame takes is reported as a fatal script error.
#pragma once

#include <cstdint>

#include "runtime/Base/Value.h"

class CInstance;

// The value of the last throw; it keeps its content until the next throw.
extern ScriptValue ThrownValue;
// Set by a throw, cleared when a catch block ends: tells the end of a
// finally block whether it must throw again.
extern bool ExceptionThrown;
// Set while an armed handler waits for its frame to resume.
extern bool ExceptionPending;

// A running frame that may hold try blocks: a byte-code execution of the
// interpreter, or native code that catches (NativeTryScope). Frames link
// themselves innermost first while they run.
class ExceptionHandlerFrame {
 public:
  ExceptionHandlerFrame();
  virtual ~ExceptionHandlerFrame();
  ExceptionHandlerFrame(const ExceptionHandlerFrame&) = delete;
  ExceptionHandlerFrame& operator=(const ExceptionHandlerFrame&) = delete;

  // A try block begins: offsets of its catch and finally code, -1 for none.
  void PushTry(int32_t catchOffset, int32_t finallyOffset);
  // The innermost try block ends.
  void PopTry();
  // Asked by the handler search: arms this frame's innermost handler (the
  // catch offset, else the finally offset) in resumeOffset and answers true,
  // or answers false to pass the exception outwards.
  virtual bool ArmHandler();

  ExceptionHandlerFrame* outer;  // the frame that started this one
  int32_t resumeOffset = -1;     // where an armed frame goes on

 protected:
  struct TryRecord {
    TryRecord* next;
    int32_t catchOffset;
    int32_t finallyOffset;
  };
  TryRecord* tryList_ = nullptr;
};

// The innermost running handler frame, or null.
ExceptionHandlerFrame* InnermostHandlerFrame();
// The frame whose handler takes the pending exception, or null.
ExceptionHandlerFrame* HandlerFrame();

// Native code that catches every exception thrown while it is in scope:
//   NativeTryScope scope;  ... calls ...;  if (scope.Caught(value)) ...
class NativeTryScope : public ExceptionHandlerFrame {
 public:
  bool ArmHandler() override { return true; }
  // True when an exception reached this scope: `value` (released first)
  // takes the thrown value, and the exception counts as handled.
  bool Caught(ScriptValue& value);
};

// Makes `value` the thrown value and searches the handler.
void ThrowValue(const ScriptValue& value);
// Finds and arms the handler of ThrownValue, or reports it uncaught.
void DispatchException();
// Back to idle with nothing thrown (tests and a restarted game).
void ResetExceptionState();

// The five hooks of byte code, as built-in functions.
void TryHookBuiltin(ScriptValue& result, CInstance* self, CInstance* other, int32_t argc, ScriptValue* args);
void TryUnhookBuiltin(ScriptValue& result, CInstance* self, CInstance* other, int32_t argc, ScriptValue* args);
void ThrowBuiltin(ScriptValue& result, CInstance* self, CInstance* other, int32_t argc, ScriptValue* args);
void FinishCatchBuiltin(ScriptValue& result, CInstance* self, CInstance* other, int32_t argc, ScriptValue* args);
void FinishFinallyBuiltin(ScriptValue& result, CInstance* self, CInstance* other, int32_t argc, ScriptValue* args);
