// Room sources: one small text file per room under gamedata/rooms/, read
// into room records. A room names its objects and the creation code of its
// instances; both are resolved against the compiled game's lists, and every
// reference that does not resolve is reported with the file and line that
// makes it.
//
//   room <number> <name>          the room's index and name (first line)
//   size <width> <height>
//   speed <steps per second>
//   colour <0xRRGGBB>             the clear colour
//   persistent <0|1>
//   view <xview> <yview> <wview> <hview> <xport> <yport> <wport> <hport> [follow <object>]
//   background <layer name> <depth> <0xRRGGBB>
//   layer <layer name> <depth>    an instance layer; the instances below go on it
//   instance <object> <x> <y> [code <n>]
//
// "code <n>" runs the room's creation code piece n (the game function
// tsl_RoomCC_<room>_<n>_Create) when the instance is created. "#" starts a
// comment; blank lines are ignored.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/tool/RoomChunkWriter.h"

namespace datawriter {

// A reference that resolves once the game's lists are known.
struct RoomReference {
  int line = 0;
  std::string name;    // the object, or the room's code function
  size_t instance = 0; // index into the room's instances
  int view = -1;       // for a view's follow object, its view index
};

struct RoomSource {
  std::string file;  // shown in messages (gamedata/rooms/rm_x.room)
  int32_t number = -1;
  RoomDescription room;
  std::vector<RoomReference> objects;        // instance objects and followed objects
  std::vector<RoomReference> creationCodes;  // instance creation code pieces
};

// Parses one room file. False, with "<file>:<line>: <reason>" in `error`, at
// the first malformed line.
bool ParseRoomSource(const std::string& text, const std::string& file, RoomSource& source, std::string* error);

// The compiled game's names, as the resolver asks for them: -1 when absent.
struct GameNames {
  std::function<int32_t(const std::string&)> objectNumber;
  std::function<int32_t(const std::string&)> codeIndex;
};

// Fills in object numbers and code indices; each reference that does not
// resolve adds one problem line naming it and the room that uses it.
void ResolveRoomSource(RoomSource& source, const GameNames& names, std::vector<std::string>& problems);

// Reads every "*.room" file of a folder, in name order. Malformed files add
// problem lines; so do two rooms with one number or one name.
std::vector<RoomSource> ReadRoomFolder(const std::string& folder, std::vector<std::string>& problems);

// The rooms as the chunk holds them, each at its number (gaps empty). Placed
// instances get ids from `firstInstanceId` on, room by room in number order;
// `lastInstanceId` answers the last one given (the header's).
std::vector<std::optional<RoomDescription>> RoomTable(const std::vector<RoomSource>& sources,
                                                      uint32_t firstInstanceId, uint32_t& lastInstanceId);

// The function name of a room's creation code piece.
std::string RoomCreationCodeName(const std::string& room, int piece);

}  // namespace datawriter
