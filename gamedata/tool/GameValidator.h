// The check that the game's data holds everything its code and its own
// records rely on, run by the build before data.win is written. Each missing
// or unfit thing is one problem line naming it and what uses it, so that a
// game that would fail at run time fails the build instead.
//
// It checks:
// - objects: parent chains end (no object is its own ancestor); sprite and
//   mask numbers exist in the sprite catalogue, when the game has one;
// - rooms: the start-up room 0 exists and places the system controller
//   ob_system; a mission room (one with a mission controller) places exactly
//   one player jet, ground and score system; (object and creation-code
//   references are resolved earlier, by ResolveRoomSource);
// - game code (the .cpp files under the code folder): every literal room
//   number it goes to or keeps in the mission table or as a conversation's
//   next room exists, every room and object name it compares names with
//   exists, every dialogue sheet it names exists, and, with a sprite
//   catalogue, every literal sprite number it sets or draws exists;
// - dialogue sheets (gamedata/Dialogue/**.csv): the cast row reaches the
//   last language column, there is a heading row and at least one line, and
//   every side cell is empty, "Left" or "Right".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/tool/RoomSource.h"

namespace datawriter {

struct ObjectFacts {
  std::string name;
  int32_t number = -1;
  int32_t parent = -1;
  int32_t sprite = -1;
  int32_t mask = -1;
};

struct GameToValidate {
  std::vector<ObjectFacts> objects;
  const std::vector<RoomSource>* rooms = nullptr;
  // The number of sprites of the catalogue; absent while the game has none,
  // and then sprite numbers are not checked.
  std::optional<int32_t> spriteCount;
  std::string dataFolder;  // holds Dialogue/
  std::string codeFolder;  // the game's code (objects/, scripts/, rooms/, global/)
};

// The columns of a dialogue sheet: speaker, mood, pitch, side, then the
// line's text in each interface language.
inline constexpr int kDialogueColumns = 10;

std::vector<std::string> ValidateGame(const GameToValidate& game);

// Parses one CSV text as the game's sheet reader does: rows of cells, quoted
// cells may hold commas, quotes and line breaks ("" is a quote).
std::vector<std::vector<std::string>> ParseCsv(const std::string& text);

}  // namespace datawriter
