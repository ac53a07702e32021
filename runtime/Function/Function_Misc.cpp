#include "runtime/Particle/Particle.h"
#include "runtime/Sound/AudioEngine.h"
#include "runtime/Function/Function_Misc.h"

#include <cmath>
#include <cstring>

#include "runtime/Base/Value.h"
#include "runtime/Base/ValueCompare.h"
#include "runtime/Buffer/Buffer.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/Code/CompiledCodeHelpers.h"
#include "runtime/Code/InterpreterSwitchesSeam.h"
#include "runtime/Code/ResourceSeam.h"
#include "runtime/Font/Font_Main.h"
#include "runtime/Code/WithIterator.h"
#include "runtime/DataStructures/DsRegistry.h"
#include "runtime/Debug/DebuggerMessageSeam.h"
#include "runtime/Debug/ResourceCountsSeam.h"
#include "runtime/Function/Function_DateTime.h"
#include "runtime/Function/Function_Clipboard.h"
#include "runtime/Function/Function_External.h"
#include "runtime/Function/Function_Gif.h"
#include "runtime/Main/CommandLine.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Object/EventDispatch.h"
#include "runtime/Object/GameObject.h"
#include "runtime/Object/Instance.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Platform/RecordFile.h"
#include "runtime/Room/Room.h"
#include "runtime/Run/CurrentEvent.h"
#include "runtime/Run/GameDataSeam.h"
#include "runtime/Run/GameHeader.h"
#include "runtime/Run/GameSpeed.h"
#include "runtime/ScriptObjects/GC.h"
#include "runtime/ScriptObjects/KVObject.h"
#include "runtime/Support/Console.h"
#include "runtime/Support/Error.h"
#include "runtime/Support/ErrorDialog.h"
#include "runtime/Variable/BuiltinVariables.h"
#include "runtime/Variable/VariableAccess.h"
#include "runtime/Variable/VariableNames.h"

namespace {

#define MISC_BUILTIN(name)                                                                      \
  void name([[maybe_unused]] ScriptValue& result, [[maybe_unused]] CInstance* self,            \
            [[maybe_unused]] CInstance* other, [[maybe_unused]] int32_t argc, [[maybe_unused]] \
            ScriptValue* args)

// Bit 1 of the debug flags word draws the debug overlay.
constexpr uint32_t kDebugOverlayFlag = 1u << 1;

// Debug messages longer than this go out in pieces of one less.
constexpr size_t kDebugMessageLimit = 1024;
constexpr size_t kDebugMessagePiece = kDebugMessageLimit - 1;

// Messages for the debugger link: data files of major version 2 or more
// whose header does not switch debugging off.
bool DebuggerMessagesWanted() { return NewDataFormat && !GameHeader.debugOff; }

// ---------------------------------------------------------------------------
// Events

MISC_BUILTIN(F_EventInherited) { EventInheritedDirect(self, other); }

MISC_BUILTIN(F_EventPerform) {
  const int32_t type = KVGI32(args, 0);
  const int32_t number = KVGI32(args, 1);
  PerformInstanceEvent(self, other, type, number);
}

MISC_BUILTIN(F_EventUser) { EventUserDirect(self, other, KVGI32(args, 0)); }

MISC_BUILTIN(F_EventPerformObject) {
  const int32_t object = KVGI32(args, 0);
  const int32_t type = KVGI32(args, 1);
  const int32_t number = KVGI32(args, 2);
  if (self != nullptr) PerformEventChecked(self, other, object, type, number);
}

// ---------------------------------------------------------------------------
// Alarms

MISC_BUILTIN(F_AlarmGet) {
  const int32_t index = KVGI32(args, 0);
  AssignValueReal(result, self != nullptr ? self->GetAlarm(index) : -1.0);
}

MISC_BUILTIN(F_AlarmSet) {
  const int32_t index = KVGI32(args, 0);
  const int32_t value = KVGI32(args, 1);
  if (self != nullptr) self->SetAlarm(index, value);
}

// ---------------------------------------------------------------------------
// Game speed. Type 0 counts frames per second, any other type microseconds
// per frame.

constexpr double kMicrosecondsPerSecond = 1'000'000.0;

MISC_BUILTIN(F_GameGetSpeed) {
  const int32_t type = KVGI32(args, 0);
  const double fps = GameSpeed.framesPerSecond;
  if (!(fps > 0.0)) return AssignValueReal(result, 0.0);
  AssignValueReal(result, type == 0 ? FrameRate_Get() : kMicrosecondsPerSecond / fps);
}

MISC_BUILTIN(F_GameSetSpeed) {
  const double value = KVGR(args, 0);
  const int32_t type = KVGI32(args, 1);
  if (value < 0.0) {
    ReportRuntimeError("game_set_speed() - game time can't run backwards", false);
    return;
  }
  // A NaN speed would leave every later frame neither timed nor measured.
  if (std::isnan(value)) return;
  if (value == 0.0) return FrameRate_SetFPS(0.0);
  if (type == 0) return FrameRate_SetFPS(value);
  if (type == 1) return FrameRate_SetFPS(kMicrosecondsPerSecond / value);
}

// ---------------------------------------------------------------------------
// Debug output and switches

MISC_BUILTIN(F_ShowDebugMessage) { ShowDebugMessage(args[0]); }

MISC_BUILTIN(F_ShowDebugOverlay) {
  if (KVGB(args, 0)) {
    Settings.debugFlags |= kDebugOverlayFlag;
  } else {
    Settings.debugFlags &= ~kDebugOverlayFlag;
  }
}

void WriteResourceCounts() {
  CRoom* room = CurrentRoom();
  const struct {
    const char* format;
    int32_t count;
  } lines[] = {
      {"DS Lists: %d\n", CountDsLists()},
      {"DS Maps: %d\n", CountDsMaps()},
      {"DS Queues: %d\n", CountDsQueues()},
      {"DS Grids: %d\n", CountDsGrids()},
      {"DS Priority: %d\n", CountDsPriorities()},
      {"DS Stacks: %d\n", CountDsStacks()},
      {"MP Grids: %d\n", CountMpGrids()},
      {"Instances: %d\n", room != nullptr ? room->activeInstances.count : 0},
      {"Sprites: %d\n", GetSpriteCount()},
      {"Surfaces: %d\n", CountSurfaces()},
      {"Paths: %d\n", CountPaths()},
      {"Buffers: %d\n", CountBuffers()},
      {"Fonts: %d\n", Font_CountFonts()},
      {"Rooms: %d\n", GetRoomCount()},
      {"Timelines: %d\n", CountTimelines()},
      {"Audio Emitters: %d\n", CountAudioEmitters()},
      {"Particle Systems: %d\n", CountParticleSystems()},
      {"Particle Types: %d\n", CountParticleTypes()},
      {"Particle Emitters: %d\n", CountParticleEmitters()},
  };
  OutputConsole->Output("Resource Counts\n");
  for (const auto& line : lines) OutputConsole->Output(line.format, line.count);
}

// The debug events, compared by their leading characters only; the first
// matching row wins, so each "Off" row is reached only when the text is not
// also a prefix match of its "On" row.
struct DebugEventRow {
  const char* text;
  size_t compared;
  void (*run)();
};

constexpr DebugEventRow kDebugEvents[] = {
    {"DumpMemory", 6, [] { MemoryManager::DumpTotal(); }},
    {"VMTraceOn", 9, [] { Settings.vmTrace = true; }},
    {"VMTraceOff", 10, [] { Settings.vmTrace = false; }},
    {"VMBadRefsIgnore", 15, [] { VMBadRefsIgnored = true; }},
    {"VMBadRefsCrash", 14, [] { VMBadRefsIgnored = false; }},
    {"MultithreadGCOn", 15, [] { MultithreadSetting = true; }},
    {"MultithreadGCOff", 15, [] { MultithreadSetting = false; }},
    {"OutputDebugOn", 13, [] { SetSystemDebuggerOutput(true); }},
    {"OutputDebugOff", 14, [] { SetSystemDebuggerOutput(false); }},
    {"BreakOnError", 12, [] { BreakOnError = true; }},
    {"ResourceCounts", 14, WriteResourceCounts},
};

MISC_BUILTIN(F_DebugEvent) {
  const char* text = KVGS(args, 0);
  WriteEventRecord("%s", text);
  for (const DebugEventRow& row : kDebugEvents) {
    if (std::strncmp(text, row.text, row.compared) == 0) {
      row.run();
      break;
    }
  }
  if (DebuggerMessagesWanted()) Debug_QueueMessage(DEBUGGER_MESSAGE_TEXT, "%s", text);
}

// ---------------------------------------------------------------------------
// Variables by name

// Built-in variables below this id belong to instances.
bool IsInstanceBuiltin(int32_t id) { return IsBuiltinVariableId(id) && id < FirstGlobalBuiltinVariable; }

// The variable id of a name for `owner`: the built-in variable of that name,
// else the owner's member slot + 100,000 (added when `addMember`); -1 when
// the name is neither.
int32_t VariableIdOf(KVObjectBase* owner, const char* name, bool addMember) {
  const int32_t builtin = FindBuiltinVariable(name);
  if (builtin >= 0) return builtin;
  const int32_t slot = addMember ? FindSlotOfMember(owner, name) : FindSlotOfMemberNoAdd(owner, name);
  return slot >= 0 ? slot + VARIABLE_SLOT_ID_BASE : -1;
}

// Moves a read value into the result; a read that left it unset gives
// undefined.
void AnswerRead(ScriptValue& result, ScriptValue& read) {
  FreeValue(result);
  if (read.Kind() == KIND_UNSET) {
    FreeValue(read);
    result = MakeUndefinedValue();
    return;
  }
  result = read;
}

// Reads a global variable by name into `read` (left unset when there is
// none). Instance built-ins are not variables of the global instance.
void ReadGlobalByName(const char* name, ScriptValue& read) {
  InitValueUnset(read);
  const int32_t id = VariableIdOf(GlobalScope, name, false);
  if (id < 0 || IsInstanceBuiltin(id)) return;
  if (IsBuiltinVariableId(id)) {
    GetVariableBySlot(nullptr, id, ARRAY_INDEX_NONE, &read);
  } else {
    GetGlobalVariable(id, ARRAY_INDEX_NONE, &read);
  }
}

void ReadInstanceByName(CInstance* instance, const char* name, ScriptValue& read) {
  InitValueUnset(read);
  const int32_t id = VariableIdOf(instance, name, false);
  if (id >= 0) GetVariableBySlot(instance, id, ARRAY_INDEX_NONE, &read);
}

MISC_BUILTIN(F_VariableGlobalExists) {
  ScriptValue read;
  ReadGlobalByName(KVGS(args, 0), read);
  const bool exists = read.Kind() != KIND_UNSET;
  FreeValue(read);
  AssignValueBool(result, exists);
}

MISC_BUILTIN(F_VariableGlobalGet) {
  ScriptValue read;
  ReadGlobalByName(KVGS(args, 0), read);
  AnswerRead(result, read);
}

MISC_BUILTIN(F_VariableGlobalSet) {
  const int32_t id = VariableIdOf(GlobalScope, KVGS(args, 0), true);
  if (id < 0 || IsInstanceBuiltin(id)) return;
  if (IsBuiltinVariableId(id)) {
    SetVariableBySlot(nullptr, id, ARRAY_INDEX_NONE, &args[1]);
  } else {
    SetGlobalVariable(id, ARRAY_INDEX_NONE, &args[1]);
  }
}

// Whether any live instance the target selects has the variable set.
bool AnyInstanceHasVariable(CInstance* self, CInstance* other, int32_t target, const char* name) {
  bool found = false;
  WithIterator iterator;
  CInstance* visited = self;
  CInstance* visitedOther = other;
  if (WithIteratorBegin(&iterator, &visited, &visitedOther, target) > 0) {
    do {
      if (visited == nullptr || !visited->IsLive()) continue;
      ScriptValue read;
      ReadInstanceByName(visited, name, read);
      found = read.Kind() != KIND_UNSET;
      FreeValue(read);
    } while (!found && WithIteratorNext(&iterator, &visited));
  }
  WithIteratorEnd(&iterator, &visited, &visitedOther);
  return found;
}

MISC_BUILTIN(F_VariableInstanceExists) {
  const int32_t target = KVGI32(args, 0);
  const char* name = KVGS(args, 1);
  AssignValueBool(result, AnyInstanceHasVariable(self, other, target, name));
}

MISC_BUILTIN(F_VariableInstanceGet) {
  CInstance* instance = FindInstanceById(KVGI32(args, 0));
  const char* name = KVGS(args, 1);
  ScriptValue read;
  InitValueUnset(read);
  if (instance != nullptr) ReadInstanceByName(instance, name, read);
  AnswerRead(result, read);
}

MISC_BUILTIN(F_VariableInstanceSet) {
  CInstance* instance = FindInstanceById(KVGI32(args, 0));
  const char* name = KVGS(args, 1);
  if (instance == nullptr) return;
  const int32_t id = VariableIdOf(instance, name, true);
  if (id >= 0) SetVariableBySlot(instance, id, ARRAY_INDEX_NONE, &args[2]);
}

// The object whose members the name built-ins list: an instance by id, or
// the global object for -5.
KVObjectBase* MemberOwnerOf(int32_t id) {
  if (id == TARGET_GLOBAL) return GlobalScope;
  return FindInstanceById(id);
}

// Calls `visit(memberId)` for each member of the object that holds a value:
// the slot array's set elements (the global object keeps one), then the
// member map's. False when the object keeps no members at all.
template <typename Visit>
bool ForEachMember(KVObjectBase* owner, Visit visit) {
  if (owner->slots == nullptr && owner->slotMap == nullptr) return false;
  if (owner->slots != nullptr) {
    for (int32_t id = 0; id < owner->slotCapacity; ++id) {
      if (owner->slots[id].Kind() != KIND_UNSET) visit(id);
    }
  }
  if (owner->slotMap != nullptr) {
    uint32_t cursor = 0;
    int32_t id = 0;
    while (ScriptValue* value = owner->slotMap->Next(&cursor, &id)) {
      if (value->Kind() != KIND_UNSET) visit(id);
    }
  }
  return true;
}

// The name of a member id: global names while the global object numbers its
// own members, instance names otherwise.
const char* MemberName(KVObjectBase* owner, int32_t memberId) {
  const bool globalNumbering = owner == GlobalScope && !GameObjectRuntimeOn;
  return VariableName(nullptr, globalNumbering ? SCOPE_GLOBAL : SCOPE_SELF, memberId + VARIABLE_SLOT_ID_BASE);
}

MISC_BUILTIN(F_VariableInstanceGetNames) {
  KVObjectBase* owner = MemberOwnerOf(KVGI32(args, 0));
  AssignNewArray(result);
  if (owner == nullptr) return;
  int32_t index = 0;
  ForEachMember(owner, [&](int32_t memberId) {
    ScriptValue name = MakeUndefinedValue();
    AssignValueString(name, MemberName(owner, memberId));
    WriteVariableSlot(result, name, index++);
    FreeValue(name);
  });
}

MISC_BUILTIN(F_VariableInstanceNamesCount) {
  KVObjectBase* owner = MemberOwnerOf(KVGI32(args, 0));
  int32_t count = 0;
  const bool hasMembers = owner != nullptr && ForEachMember(owner, [&](int32_t) { ++count; });
  AssignValueReal(result, hasMembers ? count : -1.0);
}

// ---------------------------------------------------------------------------
// Registration

struct MiscBuiltin {
  const char* name;
  BuiltinFunction handler;
  int argc;
};

constexpr MiscBuiltin kEventBuiltins[] = {
    {"event_inherited", F_EventInherited, 0},
    {"event_perform", F_EventPerform, 2},
    {"event_user", F_EventUser, 1},
    {"event_perform_object", F_EventPerformObject, 3},
};

constexpr MiscBuiltin kExternalBuiltins[] = {
    {"external_define", F_ExternalDefine, -1},
    {"external_call", F_ExternalCall, -1},
    {"external_free", F_ExternalFree, 1},
    {"external_define0", F_ExternalDefine0, 3},
    {"external_define1", F_ExternalDefine1, 4},
    {"external_define2", F_ExternalDefine2, 5},
    {"external_define3", F_ExternalDefine3, 6},
    {"external_define4", F_ExternalDefine4, 7},
    {"external_call0", F_ExternalCall, 1},
    {"external_call1", F_ExternalCall, 2},
    {"external_call2", F_ExternalCall, 3},
    {"external_call3", F_ExternalCall, 4},
    {"external_call4", F_ExternalCall, 5},
    {"external_call5", F_ExternalCall, 6},
    {"external_call6", F_ExternalCall, 7},
    {"external_call7", F_ExternalCall, 8},
    {"external_call8", F_ExternalCall, 9},
    {"external_define5", F_ExternalDefine5, 3},
    {"external_define6", F_ExternalDefine6, 3},
    {"external_define7", F_ExternalDefine7, 3},
    {"external_define8", F_ExternalDefine8, 3},
};

constexpr MiscBuiltin kWindowAndDebugBuiltins[] = {
    {"window_handle", F_WindowHandle, 0},
    {"window_device", F_WindowDevice, 0},
    {"show_debug_message", F_ShowDebugMessage, 1},
    {"show_debug_overlay", F_ShowDebugOverlay, 1},
    {"debug_event", F_DebugEvent, 1},
    {"debug_get_callstack", F_DebugGetCallstack, 0},
    {"set_program_priority", F_SetProgramPriority, 1},
    {"set_application_title", F_SetApplicationTitle, 1},
};

constexpr MiscBuiltin kGifBuiltins[] = {
    {"gif_add_surface", F_GifAddSurface, 3},
    {"gif_save", F_GifSave, 2},
    {"gif_save_buffer", F_GifSaveBuffer, 1},
    {"gif_open", F_GifOpen, -1},
};

constexpr MiscBuiltin kAlarmAndVariableBuiltins[] = {
    {"alarm_set", F_AlarmSet, 2},
    {"alarm_get", F_AlarmGet, 1},
    {"variable_global_exists", F_VariableGlobalExists, 1},
    {"variable_global_get", F_VariableGlobalGet, 1},
    {"variable_global_set", F_VariableGlobalSet, 2},
    {"variable_instance_exists", F_VariableInstanceExists, 2},
    {"variable_instance_get", F_VariableInstanceGet, 2},
    {"variable_instance_set", F_VariableInstanceSet, 3},
    {"variable_instance_get_names", F_VariableInstanceGetNames, 1},
    {"variable_instance_names_count", F_VariableInstanceNamesCount, 1},
    {"clipboard_has_text", F_ClipboardHasText, 0},
    {"clipboard_set_text", F_ClipboardSetText, 1},
    {"clipboard_get_text", F_ClipboardGetText, 0},
};

constexpr MiscBuiltin kSpeedBuiltins[] = {
    {"game_set_speed", F_GameSetSpeed, 2},
    {"game_get_speed", F_GameGetSpeed, 2},
    {"extension_get_string", F_ExtensionGetString, 2},
};

template <size_t N>
void Register(const MiscBuiltin (&builtins)[N]) {
  for (const MiscBuiltin& builtin : builtins) AddBuiltinFunction(builtin.name, builtin.handler, builtin.argc, 0);
}

#undef MISC_BUILTIN

}  // namespace

void EventInheritedDirect(CInstance* self, CInstance* other) {
  const CGameObject* running = FindObjectByIndex(CurrentEvent.objectIndex);
  if (running == nullptr || running->parent == nullptr || self == nullptr) return;
  PerformEventChecked(self, other, running->parent->index, CurrentEvent.type, CurrentEvent.number);
}

void EventUserDirect(CInstance* self, CInstance* other, int32_t n) {
  // Wrapping addition: a huge n names an event no object has, never overflows.
  PerformInstanceEvent(self, other, ev_other, int32_t(uint32_t(n) + uint32_t(ev_user0)));
}

void ShowDebugMessage(const ScriptValue& value) {
  char* made = nullptr;
  const char* text = nullptr;
  if (value.Kind() == KIND_STRING) {
    text = GetValueString(value);
  } else {
    made = ValueToAllocatedText(value);
    text = made;
  }
  if (text == nullptr) text = "";

  const size_t length = std::strlen(text);
  size_t written = 0;
  if (length > kDebugMessageLimit) {
    char piece[kDebugMessagePiece + 1];
    for (size_t n = (length - 1) / kDebugMessagePiece; n > 0; --n) {
      std::memcpy(piece, text + written, kDebugMessagePiece);
      piece[kDebugMessagePiece] = '\0';
      OutputConsole->Output("%s", piece);
      written += kDebugMessagePiece;
    }
  }
  OutputConsole->Output("%s\n", text + written);

  if (DebuggerMessagesWanted()) Debug_QueueMessage(DEBUGGER_MESSAGE_TEXT, "%s", text);
  MEM_FREE(made);
}

void RegisterMiscFunctions() {
  Register(kEventBuiltins);
  if (!Settings.noExternalCalls) Register(kExternalBuiltins);
  Register(kWindowAndDebugBuiltins);
  if (NewDataFormat) Register(kGifBuiltins);
  Register(kAlarmAndVariableBuiltins);
  RegisterDateTimeFunctions();
  Register(kSpeedBuiltins);
}
