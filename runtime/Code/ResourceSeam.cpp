#include "runtime/Code/ResourceSeam.h"

#include "runtime/Background/Background_Main.h"
#include "runtime/Font/Font_Main.h"
#include "runtime/Room/Room.h"
#include "runtime/Object/GameObject.h"
#include "runtime/Script/Script.h"
#include "runtime/Sound/AudioEngine.h"
#include "runtime/Sound/Sound_Table.h"
#include "runtime/Sprite/Sprite.h"

#include <array>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int RESOURCE_KIND_COUNT = int(ResourceKind::Shader) + 1;
constexpr const char* UNDEFINED_NAME = "<undefined>";

std::array<std::vector<std::string>, RESOURCE_KIND_COUNT> resourceNames;
bool runsByteCode = false;

const std::vector<std::string>& Names(ResourceKind kind) { return resourceNames[size_t(kind)]; }

bool Exists(ResourceKind kind, int index) {
  return index >= 0 && size_t(index) < Names(kind).size();
}

const char* NameOf(ResourceKind kind, int index) {
  return Exists(kind, index) ? Names(kind)[size_t(index)].c_str() : UNDEFINED_NAME;
}

int Count(ResourceKind kind) { return int(Names(kind).size()); }

// First index with exactly that name, or -1.
int FindFirst(ResourceKind kind, const char* name) {
  if (name == nullptr) return -1;
  const auto& names = Names(kind);
  for (size_t index = 0; index < names.size(); ++index)
    if (names[index] == name) return int(index);
  return -1;
}

}  // namespace

// Scripts and objects: the script table of the loader answers
// (runtime/Script/Script.cpp), and the object table (runtime/Object/GameObject.cpp).


// Rooms: the room table answers (runtime/Room/Room.h).

// Sprites: the sprite table answers (runtime/Sprite/Sprite.h).

int Path_FindByName(const char* name) { return FindFirst(ResourceKind::Path, name); }
int TimeLine_FindByName(const char* name) { return FindFirst(ResourceKind::TimeLine, name); }


int Shader_FindByName(const char* name) { return FindFirst(ResourceKind::Shader, name); }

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
  resourceNames[size_t(kind)] = std::move(names);
}

void ClearResourceNamesForTesting() {
  for (auto& list : resourceNames) list.clear();
  Script_SetNamesForTesting({});
  Room_SetNamesForTesting({});
  Background_SetNamesForTesting({});
  Font_SetNamesForTesting({});
  Sound_SetNamesForTesting({});
  Audio_SetNamesForTesting({});
  Sprite_SetNamesForTesting({});
  runsByteCode = false;
}

void SetGameRunsByteCodeForTesting(bool byteCode) { runsByteCode = byteCode; }
