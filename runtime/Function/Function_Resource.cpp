// The resource family: running a script chosen at run time, looking assets
// up by name, and querying and editing game objects and room definitions.
#include <algorithm>
#include <cstring>

#include "runtime/Base/Value.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/Code/Constants.h"
#include "runtime/Background/Background_Main.h"
#include "runtime/Code/ResourceSeam.h"
#include "runtime/Font/Font_Main.h"
#include "runtime/Function/Function_Resource.h"
#include "runtime/Function/ResourceBuiltinSupport.h"
#include "runtime/Graphics_API/Shader.h"
#include "runtime/Room/Layer.h"
#include "runtime/Object/GameObject.h"
#include "runtime/Room/Room.h"
#include "runtime/Run/GameDataSeam.h"
#include "runtime/Script/Script.h"
#include "runtime/ScriptObjects/FunctionCalls.h"
#include "runtime/Sprite/Sprite.h"
#include "runtime/Support/Console.h"
#include "runtime/Support/Error.h"

namespace {

void Answer(ScriptValue& result, double value) { AnswerReal(result, value); }
void AnswerText(ScriptValue& result, const char* text) { AssignValueString(result, text != nullptr ? text : ""); }

// ---------------------------------------------------------------------------
// Scripts and assets

RESOURCE_BUILTIN(F_ScriptExists) { Answer(result, ScriptExists(KVGI32(args, 0)) ? 1 : 0); }
RESOURCE_BUILTIN(F_ScriptGetName) { AnswerText(result, GetScriptName(KVGI32(args, 0))); }
// Compiled scripts keep no source text.
RESOURCE_BUILTIN(F_ScriptGetText) { AnswerText(result, ""); }

RESOURCE_BUILTIN(F_ScriptExecute) {
  if (argc < 1) return;
  // A method value (where the game's data file turns them on) is called
  // with the caller's self and the rest of the arguments.
  if (GameObjectRuntimeOn && args[0].Kind() == KIND_OBJECT &&
      CallMethodValue(self, result, args[0], argc - 1, args + 1) != STATUS_FAILED) {
    return;
  }
  const int32_t script = KVGI32(args, 0);
  if (!ScriptExists(script)) {
    ReportRuntimeError("Trying to execute non-existing script.", false);
    return;
  }
  // Sixteen values at most (the script and fifteen arguments); the rest are
  // dropped without a message.
  const int32_t taken = std::min(argc, kScriptExecuteMaxValues);
  ScriptValue arguments[kScriptExecuteMaxValues];
  for (ScriptValue& value : arguments) value = MakeUndefinedValue();
  for (int32_t i = 1; i < taken; ++i) CopyValue(arguments[i - 1], args[i]);
  ScriptValue local = MakeUndefinedValue();
  ExecuteScriptByIndex(script, self, other, taken - 1, arguments, &local);
  if (ScriptErrorPending) ReportRuntimeError(GetLastErrorText(), false);
  FreeValue(result);
  result = MakeUndefinedValue();
  CopyValue(result, local);
  FreeValue(local);
  for (ScriptValue& value : arguments) FreeValue(value);
}

RESOURCE_BUILTIN(F_AssetGetIndex) {
  Answer(result, -1);
  FindResourceIndexByName(KVGS(args, 0), result);
}

RESOURCE_BUILTIN(F_AssetGetType) {
  const char* name = KVGS(args, 0);
  struct Kind {
    int32_t code;
    bool (*has)(const char*);
  };
  static constexpr Kind kKinds[] = {
      {0, [](const char* n) { return FindObjectByName(n) >= 0; }},
      {1, [](const char* n) { return Sprite_FindByName(n) >= 0; }},
      {2, [](const char* n) { return Sound_FindByName(n) >= 0 || Audio_FindByName(n) >= 0; }},
      {4, [](const char* n) { return Background_FindByName(n) >= 0; }},
      {5, [](const char* n) { return Path_FindByName(n) >= 0; }},
      {7, [](const char* n) { return Font_FindByName(n) >= 0; }},
      {8, [](const char* n) { return TimeLine_FindByName(n) >= 0; }},
      {6, [](const char* n) { return FindScriptByName(n) >= 0; }},
      {3, [](const char* n) { return Room_FindByName(n) >= 0; }},
      {10, [](const char* n) { return Shader_FindByName(n) >= 0; }},
  };
  for (const Kind& kind : kKinds) {
    if (name != nullptr && kind.has(name)) {
      Answer(result, kind.code);
      return;
    }
  }
  Answer(result, -1);
}

// ---------------------------------------------------------------------------
// Objects

CGameObject* ObjectArg(ScriptValue* args) { return FindObjectByIndex(KVGI32(args, 0)); }

template <int32_t CGameObject::*Field>
RESOURCE_BUILTIN(F_ObjectGetInt) {
  CGameObject* object = ObjectArg(args);
  Answer(result, object != nullptr ? object->*Field : -1);
}
template <int32_t CGameObject::*Field>
RESOURCE_BUILTIN(F_ObjectSetInt) {
  if (CGameObject* object = ObjectArg(args)) object->*Field = KVGI32(args, 1);
}
template <uint32_t Bit>
RESOURCE_BUILTIN(F_ObjectGetFlag) {
  CGameObject* object = ObjectArg(args);
  Answer(result, object != nullptr && (object->flags & Bit) != 0 ? 1 : 0);
}
template <uint32_t Bit>
RESOURCE_BUILTIN(F_ObjectSetFlag) {
  CGameObject* object = ObjectArg(args);
  if (object == nullptr) return;
  if (KVGB(args, 1)) object->flags |= Bit;
  else object->flags &= ~Bit;
}

RESOURCE_BUILTIN(F_ObjectExists) { Answer(result, ObjectArg(args) != nullptr ? 1 : 0); }
RESOURCE_BUILTIN(F_ObjectGetName) { AnswerText(result, GetObjectName(KVGI32(args, 0))); }
RESOURCE_BUILTIN(F_ObjectGetPhysics) {
  CGameObject* object = ObjectArg(args);
  Answer(result, object != nullptr && object->physics.usesPhysics ? 1 : 0);
}

RESOURCE_BUILTIN(F_ObjectIsAncestor) {
  CGameObject* object = ObjectArg(args);
  Answer(result, object != nullptr && Object_IsAncestor(object->index, KVGI32(args, 1)) ? 1 : 0);
}

RESOURCE_BUILTIN(F_ObjectSetParent) { Object_SetParent(KVGI32(args, 0), KVGI32(args, 1)); }

RESOURCE_BUILTIN(F_ObjectEventAdd) { OutputConsole->Output("object_event_add :: deprecated function\n"); }

// ---------------------------------------------------------------------------
// Rooms (the definitions' queries)

RESOURCE_BUILTIN(F_RoomExists) { Answer(result, RoomExists(KVGI32(args, 0)) ? 1 : 0); }
RESOURCE_BUILTIN(F_RoomGetName) { AnswerText(result, GetRoomName(KVGI32(args, 0))); }

using Entry = ResourceBuiltinEntry;

constexpr Entry kScriptEntries[] = {
    {"script_exists", F_ScriptExists, 1},
    {"script_get_name", F_ScriptGetName, 1},
    {"script_get_text", F_ScriptGetText, 1},
    {"script_execute", F_ScriptExecute, -1},
};

constexpr Entry kObjectEntries[] = {
    {"object_name", F_ObjectGetName, 1},
    {"object_exists", F_ObjectExists, 1},
    {"object_get_name", F_ObjectGetName, 1},
    {"object_get_sprite", F_ObjectGetInt<&CGameObject::spriteIndex>, 1},
    {"object_get_solid", F_ObjectGetFlag<OBJECT_SOLID>, 1},
    {"object_get_visible", F_ObjectGetFlag<OBJECT_VISIBLE>, 1},
    {"object_get_persistent", F_ObjectGetFlag<OBJECT_PERSISTENT>, 1},
    {"object_get_mask", F_ObjectGetInt<&CGameObject::maskIndex>, 1},
    {"object_get_parent", F_ObjectGetInt<&CGameObject::parentIndex>, 1},
    {"object_get_physics", F_ObjectGetPhysics, 1},
    {"object_is_ancestor", F_ObjectIsAncestor, 2},
    {"object_set_sprite", F_ObjectSetInt<&CGameObject::spriteIndex>, 2},
    {"object_set_solid", F_ObjectSetFlag<OBJECT_SOLID>, 2},
    {"object_set_visible", F_ObjectSetFlag<OBJECT_VISIBLE>, 2},
    {"object_set_persistent", F_ObjectSetFlag<OBJECT_PERSISTENT>, 2},
    {"object_set_mask", F_ObjectSetInt<&CGameObject::maskIndex>, 2},
    {"object_set_parent", F_ObjectSetParent, 2},
    {"object_set_collisions", F_ObjectSetFlag<OBJECT_COLLISIONS_ON>, 2},
    {"object_event_add", F_ObjectEventAdd, 4},
    {"room_name", F_RoomGetName, 1},
    {"room_exists", F_RoomExists, 1},
    {"room_get_name", F_RoomGetName, 1},
};
constexpr Entry kOlderObjectEntries[] = {
    {"object_get_depth", F_ObjectGetInt<&CGameObject::depth>, 1},
    {"object_set_depth", F_ObjectSetInt<&CGameObject::depth>, 2},
};

constexpr Entry kAssetEntries[] = {
    {"asset_get_index", F_AssetGetIndex, 1},
    {"asset_get_type", F_AssetGetType, 1},
};

}  // namespace

bool Object_IsAncestor(int32_t objectIndex, int32_t ancestor) {
  CGameObject* object = FindObjectByIndex(objectIndex);
  if (object == nullptr) return false;
  // Bounded by the object count: a damaged chain that loops ends here.
  for (int32_t p = object->parentIndex, steps = 0; steps <= 1000000; ++steps) {
    if (p == ancestor) return true;
    CGameObject* parent = FindObjectByIndex(p);
    if (parent == nullptr) return false;
    p = parent->parentIndex;
  }
  return false;
}

void Object_SetParent(int32_t objectIndex, int32_t parentIndex) {
  CGameObject* object = FindObjectByIndex(objectIndex);
  if (objectIndex == parentIndex || object == nullptr) return;
  object->RemoveInheritedEvents();
  if (parentIndex < 0) {
    object->parentIndex = -1;
    object->parent = nullptr;
    BuildObjectEventLists();
  } else if (CGameObject* parent = FindObjectByIndex(parentIndex); parent == nullptr) {
    ReportRuntimeError("Setting a non-existing parent.", false);
  } else if (parent->HasAncestor(objectIndex)) {
    ReportRuntimeError("Creating a cycle in the parent relation.", false);
  } else {
    object->parentIndex = parentIndex;
    object->parent = parent;
    BuildObjectEventLists();
  }
  object->InheritEvents();
}

void RegisterResourceFunctions() {
  RegisterSpriteResourceFunctions();
  RegisterAssetResourceFunctions();
  RegisterResourceEntries(kScriptEntries);
  RegisterResourceEntries(kObjectEntries);
  if (!LayerSystemActive) RegisterResourceEntries(kOlderObjectEntries);
  RegisterResourceEntries(kAssetEntries);
  RegisterAssetChangeFunctions();
  RegisterPathTimeLineFunctions();
  RegisterRoomDefinitionFunctions();
}
