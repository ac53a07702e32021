#include "runtime/ScriptObjects/Exceptions.h"

#include "runtime/Code/Arguments.h"
#include "runtime/ScriptObjects/GC.h"
#include "runtime/ScriptObjects/KVObject.h"
#include "runtime/ScriptObjects/ObjectRuntime.h"
#include "runtime/ScriptObjects/ObjectRuntimeConversions.h"
#include "runtime/Support/Error.h"

ScriptValue ThrownValue = MakeUndefinedValue();
bool ExceptionThrown = false;
bool ExceptionPending = false;

namespace {

ExceptionHandlerFrame* innermostFrame = nullptr;
ExceptionHandlerFrame* handlerFrame = nullptr;
// Set while an uncaught value is being printed: a throw from its
// "toString" must not start a second report.
bool printingUncaught = false;
bool throwWhilePrinting = false;

void KeepThrownValueAlive() {
  static bool rooted = false;
  if (rooted) return;
  rooted = true;
  GC_AddValueRoot(&ThrownValue);
}

// The thrown value's text for the report. A value whose conversion fails
// or throws is still reported, by a text of its own.
void ThrownValueText(const ScriptValue& thrown, ScriptValue& text) {
  printingUncaught = true;
  throwWhilePrinting = false;
  const int status = F_JS_ToString(text, thrown);
  printingUncaught = false;
  if (status == STATUS_NORMAL && !throwWhilePrinting && text.Kind() == KIND_STRING) return;
  if (status == STATUS_NORMAL) FreeValue(text);
  SetValueString(text, thrown.Kind() == KIND_OBJECT ? "<object that cannot be printed>" : "<value that cannot be printed>");
}

void ReportUncaught() {
  ExceptionPending = false;
  ScriptValue thrown = MakeUndefinedValue();
  CopyValue(thrown, ThrownValue);
  ScriptValue text;
  ThrownValueText(thrown, text);
  ScriptValue callstack = MakeUndefinedValue();
  if (thrown.Kind() == KIND_OBJECT && thrown.object != nullptr) {
    GetPropertyValueCopy(thrown.object, callstack, "callstack");
  }
  const char* callstackText = "NO CALLSTACK";
  if (callstack.Kind() == KIND_STRING) callstackText = GetValueString(callstack) ? GetValueString(callstack) : "";
  ReportScriptError("Unable to find a handler for exception %s\n%s\n", GetValueString(text) ? GetValueString(text) : "",
                    callstackText);
  FreeValue(callstack);
  FreeValue(text);
  FreeValue(thrown);
}

}  // namespace

// ---------------------------------------------------------------------------
// Frames

ExceptionHandlerFrame::ExceptionHandlerFrame() : outer(innermostFrame) { innermostFrame = this; }

ExceptionHandlerFrame::~ExceptionHandlerFrame() {
  while (tryList_ != nullptr) PopTry();
  if (innermostFrame == this) innermostFrame = outer;
  if (handlerFrame == this) {
    // The frame ends with its handler still armed: nothing else can resume it.
    handlerFrame = nullptr;
    ExceptionPending = false;
  }
}

void ExceptionHandlerFrame::PushTry(int32_t catchOffset, int32_t finallyOffset) {
  tryList_ = new TryRecord{tryList_, catchOffset, finallyOffset};
}

void ExceptionHandlerFrame::PopTry() {
  TryRecord* head = tryList_;
  if (head == nullptr) return;
  tryList_ = head->next;
  delete head;
}

bool ExceptionHandlerFrame::ArmHandler() {
  if (tryList_ == nullptr) return false;
  if (tryList_->catchOffset != -1) {
    resumeOffset = tryList_->catchOffset;
    return true;
  }
  if (tryList_->finallyOffset != -1) {
    resumeOffset = tryList_->finallyOffset;
    return true;
  }
  return false;
}

ExceptionHandlerFrame* InnermostHandlerFrame() { return innermostFrame; }
ExceptionHandlerFrame* HandlerFrame() { return handlerFrame; }

bool NativeTryScope::Caught(ScriptValue& value) {
  if (handlerFrame != this) return false;
  handlerFrame = nullptr;
  ExceptionPending = false;
  ExceptionThrown = false;
  CopyValue(value, ThrownValue);
  return true;
}

// ---------------------------------------------------------------------------
// Throwing

void ThrowValue(const ScriptValue& value) {
  KeepThrownValueAlive();
  if (printingUncaught) {
    throwWhilePrinting = true;
    return;
  }
  ScriptValue copy = MakeUndefinedValue();
  CopyValue(copy, value);  // the value may be ThrownValue itself
  FreeValue(ThrownValue);
  ThrownValue = copy;
  ExceptionThrown = true;
  DispatchException();
}

void DispatchException() {
  for (ExceptionHandlerFrame* frame = innermostFrame; frame != nullptr; frame = frame->outer) {
    if (frame->ArmHandler()) {
      ExceptionPending = true;
      handlerFrame = frame;
      return;
    }
  }
  handlerFrame = nullptr;
  ReportUncaught();
}

void ResetExceptionState() {
  FreeValue(ThrownValue);
  ThrownValue = MakeUndefinedValue();
  ExceptionThrown = false;
  ExceptionPending = false;
  handlerFrame = nullptr;
}

// ---------------------------------------------------------------------------
// Hooks

void TryHookBuiltin(ScriptValue&, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  if (innermostFrame == nullptr || argc < 2) return;
  innermostFrame->PushTry(KVGI32(args, 0), KVGI32(args, 1));
}

void TryUnhookBuiltin(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue*) {
  if (innermostFrame != nullptr) innermostFrame->PopTry();
}

void ThrowBuiltin(ScriptValue&, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  ThrowValue(argc > 0 ? args[0] : MakeUndefinedValue());
}

void FinishCatchBuiltin(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue*) {
  ExceptionThrown = false;
  handlerFrame = nullptr;
}

void FinishFinallyBuiltin(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue*) {
  if (!ExceptionThrown) return;
  DispatchException();
  CopyValue(result, ThrownValue);
}
