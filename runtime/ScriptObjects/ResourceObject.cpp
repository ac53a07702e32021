// The global "resource" object: the name of every resource of the game data
// mapped to its index, for byte code that names resources.
#include "runtime/Background/Background_Main.h"
#include "runtime/Code/ResourceSeam.h"
#include "runtime/Font/Font_Main.h"
#include "runtime/Graphics_API/Shader.h"
#include "runtime/Object/GameObject.h"
#include "runtime/Path/Path.h"
#include "runtime/Room/Room.h"
#include "runtime/ScriptObjects/KVObject.h"
#include "runtime/ScriptObjects/ObjectRuntime.h"
#include "runtime/ScriptObjects/StandardObjects.h"
#include "runtime/Sound/AudioEngine.h"
#include "runtime/Timeline/TimeLine.h"
#include "runtime/Variable/VariableAccess.h"

namespace {

struct NamedResourceKind {
  bool (*exists)(int32_t index);
  const char* (*name)(int32_t index);
  int32_t (*count)();
};

// Adapters from the modules' own signatures to one shape.
bool ObjectExistsAt(int32_t i) { return ObjectExists(i); }
const char* ObjectNameAt(int32_t i) { return GetObjectName(i); }
bool SpriteExistsAt(int32_t i) { return Sprite_Exists(i); }
const char* SpriteNameAt(int32_t i) { return Sprite_GetName(i); }
int32_t SpriteCount() { return GetSpriteCount(); }
bool SoundExistsAt(int32_t i) { return Sound_Exists(i); }
const char* SoundNameAt(int32_t i) { return Sound_GetName(i); }
int32_t SoundCount() { return GetSoundCount(); }
int32_t AudioAssetCount() { return int32_t(Audio.assets.size()); }
bool TimeLineExistsAt(int32_t i) { return TimeLine_Exists(i); }
const char* TimeLineNameAt(int32_t i) { return GetTimeLineName(i); }
bool ScriptExistsAt(int32_t i) { return ScriptExists(i); }
const char* ScriptNameAt(int32_t i) { return GetScriptName(i); }
int32_t ScriptCount() { return GetScriptCount(); }
bool RoomExistsAt(int32_t i) { return RoomExists(i); }
const char* RoomNameAt(int32_t i) { return GetRoomName(i); }
int32_t RoomCount() { return GetRoomCount(); }
const char* ShaderNameAt(int32_t i) {
  const Shader* shader = Shader_Get(i);
  return shader != nullptr ? shader->name : nullptr;
}

// In this order: a later kind's resource replaces an earlier one's of the
// same name.
constexpr NamedResourceKind kResourceKinds[] = {
    {ObjectExistsAt, ObjectNameAt, ObjectCount},
    {SpriteExistsAt, SpriteNameAt, SpriteCount},
    {SoundExistsAt, SoundNameAt, SoundCount},
    {Audio_Exists, Audio_GetName, AudioAssetCount},
    {Background_Exists, Background_GetName, Background_GetCount},
    {Path_Exists, Path_GetName, Path_GetCount},
    {Font_Exists, Font_GetName, Font_GetCount},
    {TimeLineExistsAt, TimeLineNameAt, GetTimeLineCount},
    {ScriptExistsAt, ScriptNameAt, ScriptCount},
    {RoomExistsAt, RoomNameAt, RoomCount},
    {Shader_Exists, ShaderNameAt, Shader_Count},
};

}  // namespace

void InitResourceObject() {
  KVObjectBase* resources = NewStandardObject("Object", ObjectPrototype);
  for (const NamedResourceKind& kind : kResourceKinds) {
    const int32_t count = kind.count();
    for (int32_t i = 0; i < count; ++i) {
      const char* name = kind.exists(i) ? kind.name(i) : nullptr;
      if (name != nullptr && name[0] != '\0') resources->AddReal(name, double(i), PROP_ENUMERABLE);
    }
  }
  if (GlobalScope != nullptr) GlobalScope->AddObject("resource", resources, PROP_ENUMERABLE);
}
