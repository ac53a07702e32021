// Gamepad mappings: strings in the text form of the widely used community
// game-controller database, saying for one device (by its product GUID)
// which raw button, axis or hat feeds each of the 21 standard targets.
//
// The database is filled at start-up from the built-in rows, then
// "gamecontrollerdb.txt" (save area first, else beside the game), then the
// environment variable "SDL_GAMECONTROLLERCONFIG"; a later source wins for
// the same GUID. Lines of the file are also offered to the host's
// controller layer, so that a device the file describes for this system is
// read as a standard pad.
#pragma once

#include <cstdint>
#include <string>

constexpr int32_t GAMEPAD_MAPPING_TARGETS = 21;
// Platform codes of the mapping strings; mappings are picked for this
// system's code (the os_type value).
constexpr int32_t MAPPING_PLATFORM_WINDOWS = 0;
constexpr int32_t MAPPING_PLATFORM_MAC = 1;
constexpr int32_t MAPPING_PLATFORM_ANDROID = 4;
constexpr int32_t MAPPING_PLATFORM_LINUX = 6;
constexpr int32_t MAPPING_CURRENT_PLATFORM = MAPPING_PLATFORM_WINDOWS;

enum GamepadMappingKind : int32_t { MAPPING_NONE = 0, MAPPING_AXIS = 1, MAPPING_BUTTON = 2, MAPPING_HAT = 3 };

struct GamepadMappingEntry {
  int32_t kind = MAPPING_NONE;
  int32_t index = -1;
  int32_t hatMask = -1;
  int32_t axisMarks = 0;  // "+", "-" and "~" as written (no effect)
};

struct GamepadMapping {
  std::string guidText;
  std::string name;
  int32_t platform = MAPPING_CURRENT_PLATFORM;
  bool inDatabase = false;
  GamepadMappingEntry entries[GAMEPAD_MAPPING_TARGETS];
};

// One mapping string; null when it has no GUID and name. The record is not
// in the database (the caller owns it).
GamepadMapping* GamepadMapping_Parse(const char* text);
// Every line of the text; each record goes to the head of the database.
// Answers the number added.
int32_t GamepadMapping_ParseText(const char* text, size_t length);
// "name" from the save area, else from beside the game; 0 when neither.
int32_t GamepadMapping_LoadFile(const char* name);
// One string linked at the head of the database (logged when it does not
// parse).
void GamepadMapping_Add(const char* text);
// The first record from the head for this system whose GUID matches.
GamepadMapping* GamepadMapping_Find(const uint8_t (&guid)[16]);
GamepadMapping* GamepadMapping_FindText(const std::string& guidText);
std::string GamepadMapping_ToString(const GamepadMapping& mapping);
// Every database record as a string plus "\n", newest first.
std::string GamepadMapping_ListAll();
// The built-in rows, the file and the environment variable, in that order.
void GamepadMapping_LoadAll();
// Empties the database (shut-down, tests).
void GamepadMapping_Clear();
// The 32 lower-case hexadecimal digits of 16 bytes, in memory order.
std::string GamepadMapping_GuidText(const uint8_t (&guid)[16]);
