#include "game/lang/Calls.h"

#include <cstring>

#include "game/GameLink.h"
#include "game/lang/Instance.h"
#include "runtime/Base/ValueCompare.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/Code/CallBuiltin.h"
#include "runtime/Function/Function_Maths.h"
#include "runtime/Graphics_API/Shader.h"
#include "runtime/Function/Function_Misc.h"
#include "runtime/Graphics/Graphics_Text.h"
#include "runtime/Object/EventDispatch.h"
#include "runtime/Object/GameObject.h"
#include "runtime/Object/Instance.h"
#include "runtime/Room/Room.h"
#include "runtime/Sprite/Sprite.h"
#include "runtime/Script/Script.h"
#include "runtime/Support/Console.h"
#include "runtime/Support/Error.h"
#include "runtime/Variable/BuiltinVariables.h"

namespace game {

namespace {

// The arguments a script call by index passes at most; compiled scripts of
// this game take a handful.
constexpr int32_t kMostScriptArguments = 16;
// Set on an instance once its create event has run (as the room start sets
// it on placed instances).
constexpr uint32_t kInstanceCreateDone = 0x0004;

bool IsScriptIndex(int32_t index) { return index >= SCRIPT_FUNCTION_BASE && index < SCRIPT_EXECUTE_INDEX; }

// A script run by index takes copies of the arguments, which the script
// runner releases afterwards.
void CallScriptByIndex(CInstance* self, CInstance* other, ScriptValue& result, const char* name, int32_t index,
                       int32_t argc, ScriptValue** args) {
  if (argc > kMostScriptArguments) {
    ReportScriptError("Too many arguments (%d) in the call of script %s", argc, name);
    return;
  }
  ScriptValue copies[kMostScriptArguments];
  for (int32_t i = 0; i < argc; ++i) CopyConstructValue(&copies[i], *args[i]);
  ExecuteScriptByIndex(index - SCRIPT_FUNCTION_BASE, self, other, argc, copies, &result);
}

void MakeUndefined(ScriptValue& result) {
  FreeValue(result);
  result = MakeUndefinedValue();
}

}  // namespace

void CallLinkedFunction(CInstance* self, CInstance* other, ScriptValue& result, GameFunctionLink link, int32_t argc,
                        ScriptValue** args) {
  const BuiltinFunctionLink& function = GameFunctionLinks[link];
  const int32_t index = function.index;
  if (index < 0) {
    MakeUndefined(result);
    ReportScriptError("Unable to find function %s", function.name);
    return;
  }
  if (IsScriptIndex(index)) {
    MakeUndefined(result);
    CallScriptByIndex(self, other, result, function.name, index, argc, args);
    return;
  }
  if (index >= EXTENSION_FUNCTION_BASE) {
    CallExtensionFunction(self, other, result, argc, index, args);
    return;
  }
  CallBuiltin(self, other, result, argc, index, args);
}

const ScriptValue& Arguments::Missing(int32_t index) {
  static const ScriptValue kMissing = MakeUndefinedValue();
  ReportScriptError("referencing argument index out of range %d", index);
  return kMissing;
}

// ---------------------------------------------------------------------------
// Places read and written through the runtime

const ScriptValue& ElementRef::GetSlow(ScriptValue& scratch) const {
  const ScriptValue* element = ReadArrayElement(*array_, position_.index);
  return element != nullptr ? *element : scratch;
}

void ElementRef::SetSlow(const ScriptValue& value) const {
  ScriptValue* element = GetArrayElementForWrite(*array_, position_.index);
  if (element == nullptr) {
    ReportScriptError("Negative array index [%d,%d]", ArrayIndexRow(position_.index),
                      ArrayIndexColumn(position_.index));
    return;
  }
  CopyValue(*element, value);
}

int32_t BuiltinVariableId(BuiltinVar variable) { return GameVariableLinks[variable.link].id; }

const ScriptValue& BuiltinRef::Get(ScriptValue& scratch) const {
  GetVariableBySlot(instance_, BuiltinVariableId(variable_), position_.index, &scratch);
  return scratch;
}

void BuiltinRef::Set(const ScriptValue& value) const {
  SetVariableBySlot(instance_, BuiltinVariableId(variable_), position_.index, const_cast<ScriptValue*>(&value));
}

const ScriptValue& TargetRef::Get(ScriptValue& scratch) const {
  const bool found = builtin_ ? GetVariableOfTarget(target_, id_, position_.index, &scratch)
                              : GetInstanceSlot(target_, id_, position_.index, &scratch);
  if (!found) AssignValueReal(scratch, 0.0);
  return scratch;
}

void TargetRef::Set(const ScriptValue& value) const {
  ScriptValue* written = const_cast<ScriptValue*>(&value);
  if (builtin_) {
    SetVariableOfTarget(target_, id_, position_.index, written);
  } else {
    SetInstanceSlot(target_, id_, position_.index, written);
  }
}

int32_t Instance::Number() const { return instance_ != nullptr ? instance_->id : TARGET_NOONE; }

// ---------------------------------------------------------------------------
// Direct entries

void show_debug_message(const Operand& value) { ShowDebugMessage(value); }

void event_inherited() {
  const RunningInstances frame = Running();
  EventInheritedDirect(frame.self, frame.other);
}

void event_user(const Operand& n) {
  const RunningInstances frame = Running();
  EventUserDirect(frame.self, frame.other, ValueToInt32(n));
}

// The game's own script instance_create (its object-depth table, then the
// built-in instance_create_depth), found once in the script table: a game
// without it stops with the missing-function error when it creates one.
Value instance_create(const Operand& x, const Operand& y, const Operand& object) {
  static const ScriptFunction script = [] {
    for (const ScriptTableEntry* entry = GameScriptTable; entry->name != nullptr; ++entry) {
      if (std::strcmp(entry->name, "tsl_Script_instance_create") == 0) return entry->script;
    }
    return ScriptFunction(nullptr);
  }();
  if (script == nullptr) {
    ReportScriptError("Unable to find function %s", "instance_create");
    return Value(-1);
  }
  return CallScript(script, x.Get(), y.Get(), object.Get());
}

bool instance_exists(const Operand& target) {
  const RunningInstances frame = Running();
  return InstanceExists(frame.self, frame.other, ValueToInt32(target));
}

Value instance_number(const Operand& target) {
  const RunningInstances frame = Running();
  return Value(CountInstances(frame.self, frame.other, ValueToInt32(target)));
}

void instance_destroy() {
  const RunningInstances frame = Running();
  InstanceDestroyDirect(frame.self, frame.other, 0, nullptr);
}

void instance_destroy(const Operand& target, const Operand& performDestroyEvent) {
  const RunningInstances frame = Running();
  ScriptValue* arguments[] = {const_cast<ScriptValue*>(&target.Get()), const_cast<ScriptValue*>(&performDestroyEvent.Get())};
  InstanceDestroyDirect(frame.self, frame.other, 2, arguments);
}

// A name the runtime does not carry stops the game where it is first called,
// as a missing link does.
int32_t DirectBuiltinIndex(const char* name) {
  int index = -1;
  if (!FindFunctionIndex(name, &index)) ReportScriptError("Unable to find function %s", name);
  return index;
}

void draw_set_font(const Operand& font) { Text_SetFont(ValueToInt32(font)); }

void DrawSpriteDirect(const Operand& sprite, const Operand& image, const Operand& x, const Operand& y) {
  DrawSprite(Running().self, ValueToInt32(sprite), ValueToInt32(image), float(ValueToReal(x)), float(ValueToReal(y)));
}

void DrawSpriteExtDirect(const Operand& sprite, const Operand& image, const Operand& x, const Operand& y,
                         const Operand& xscale, const Operand& yscale, const Operand& angle, const Operand& colour,
                         const Operand& alpha) {
  DrawSpriteExt(Running().self, ValueToInt32(sprite), ValueToInt32(image), float(ValueToReal(x)),
                float(ValueToReal(y)), float(ValueToReal(xscale)), float(ValueToReal(yscale)),
                float(ValueToReal(angle)), ValueToInt32(colour), float(ValueToReal(alpha)));
}

bool ShaderInData(const Operand& index) { return Shader_Get(ValueToInt32(index)) != nullptr; }

Value make_colour_rgb(const Operand& red, const Operand& green, const Operand& blue) {
  return Value(double(ValueToInt32(red)) + double(ValueToInt32(green)) * 256.0 + double(ValueToInt32(blue)) * 65536.0);
}

Value abs(const Operand& x) { return Value(AbsReal(ValueToReal(x))); }
Value sign(const Operand& x) { return Value(SignReal(ValueToReal(x))); }
Value cos(const Operand& radians) { return Value(CosSnapped(ValueToReal(radians))); }
Value lengthdir_x(const Operand& length, const Operand& direction) {
  return Value(double(LengthDirX(float(ValueToReal(length)), float(ValueToReal(direction)))));
}
Value lengthdir_y(const Operand& length, const Operand& direction) {
  return Value(double(LengthDirY(float(ValueToReal(length)), float(ValueToReal(direction)))));
}

}  // namespace game
