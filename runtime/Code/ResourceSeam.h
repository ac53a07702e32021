// Name lookups of the game's resource tables (scripts, objects, rooms,
// sprites, sounds, audio assets, backgrounds, paths, fonts, time lines,
// shaders), gathered in one place for the callers that ask by kind. Every
// kind is answered by the module that owns its table. Tests fill the tables
// through SetResourceNamesForTesting.
#pragma once

#include <string>
#include <vector>

// Scripts, answered by the script table (runtime/Script/Script.h):
// FindScriptByName searches from the last script to the first.
bool ScriptExists(int index);
const char* GetScriptName(int index);  // "<undefined>" when none
int GetScriptCount();
int FindScriptByName(const char* name);  // index or -1

// Objects, answered by the object table (runtime/Object/GameObject.h).
bool ObjectExists(int index);
const char* GetObjectName(int index);  // "<undefined>" when none
int FindObjectByName(const char* name);

// Rooms.
bool RoomExists(int index);
const char* GetRoomName(int index);  // "<undefined>" when none
int GetRoomCount();
int Room_FindByName(const char* name);

// Sprites, backgrounds and fonts: Sprite.h, Background_Main.h, Font_Main.h.
bool Sprite_Exists(int index);
const char* Sprite_GetName(int index);
int GetSpriteCount();
int Sprite_FindByName(const char* name);

// Paths and time lines.
int Path_FindByName(const char* name);
int TimeLine_FindByName(const char* name);

// Sounds of the older sound layer and audio assets, answered by the sound
// table (runtime/Sound/Sound_Table.h) and the audio engine.
bool Sound_Exists(int index);
const char* Sound_GetName(int index);
int GetSoundCount();
int Sound_FindByName(const char* name);
int Audio_FindByName(const char* name);

// Shaders.
int Shader_FindByName(const char* name);

// True when the game runs byte code from the game data file rather than the
// compiled game (decides whether "script_execute" has its own index).
bool GameRunsByteCode();

enum class ResourceKind {
  Script,
  Object,
  Room,
  Sprite,
  Background,
  Font,
  Path,
  TimeLine,
  Sound,
  Audio,
  Shader,
};

// Test hooks: replace the names of one kind (index = position in the list),
// clear all lists, choose byte-code mode.
void SetResourceNamesForTesting(ResourceKind kind, std::vector<std::string> names);
void ClearResourceNamesForTesting();
void SetGameRunsByteCodeForTesting(bool byteCode);
