#include "runtime/Code/ResourceSeam.h"

#include "runtime/Background/Background_Main.h"
#include "runtime/Font/Font_Main.h"
#include "runtime/Graphics_API/Shader.h"
#include "runtime/Path/Path.h"
#include "runtime/Room/Room.h"
#include "runtime/Object/GameObject.h"
#include "runtime/Script/Script.h"
#include "runtime/Sound/AudioEngine.h"
#include "runtime/Sound/Sound_Table.h"
#include "runtime/Sprite/Sprite.h"
#include "runtime/Timeline/TimeLine.h"

#include <array>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

bool runsByteCode = false;

}  // namespace

// Scripts and objects: the script table of the loader answers
// (runtime/Script/Script.cpp), and the object table (runtime/Object/GameObject.cpp).


// Rooms: the room table answers (runtime/Room/Room.h).

// Sprites: the sprite table answers (runtime/Sprite/Sprite.h).

// Paths, time lines and shaders: their tables answer.
int Path_FindByName(const char* name) { return Path_Find(name); }
int TimeLine_FindByName(const char* name) { return TimeLine_Find(name); }


int Shader_FindByName(const char* name) { return Shader_Find(name); }

bool GameRunsByteCode() { return runsByteCode; }

void SetResourceNamesForTesting(ResourceKind kind, std::vector<std::string> names) {
  if (kind == ResourceKind::Script) {
    Script_SetNamesForTesting(names);
    return;
  }
  if (kind == ResourceKind::Object) {
    Object_SetNamesForTesting(names);
    return;
  }
  if (kind == ResourceKind::Background) {
    Background_SetNamesForTesting(names);
    return;
  }
  if (kind == ResourceKind::Font) {
    Font_SetNamesForTesting(names);
    return;
  }
  if (kind == ResourceKind::Sound) {
    Sound_SetNamesForTesting(names);
    return;
  }
  if (kind == ResourceKind::Audio) {
    Audio_SetNamesForTesting(names);
    return;
  }
  if (kind == ResourceKind::Room) {
    Room_SetNamesForTesting(names);
    return;
  }
  if (kind == ResourceKind::Sprite) {
    Sprite_SetNamesForTesting(names);
    return;
  }
  if (kind == ResourceKind::Path) {
    Path_SetNamesForTesting(names);
    return;
  }
  if (kind == ResourceKind::TimeLine) {
    TimeLine_SetNamesForTesting(names);
    return;
  }
  if (kind == ResourceKind::Shader) {
    Shader_SetNamesForTesting(names);
    return;
  }
}

void ClearResourceNamesForTesting() {
  Script_SetNamesForTesting({});
  Room_SetNamesForTesting({});
  Background_SetNamesForTesting({});
  Font_SetNamesForTesting({});
  Sound_SetNamesForTesting({});
  Audio_SetNamesForTesting({});
  Sprite_SetNamesForTesting({});
  Path_SetNamesForTesting({});
  TimeLine_SetNamesForTesting({});
  Shader_SetNamesForTesting({});
  runsByteCode = false;
}

void SetGameRunsByteCodeForTesting(bool byteCode) { runsByteCode = byteCode; }
