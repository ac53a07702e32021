// The header chunk of the game data file ("GEN8", and its older forms "GEN7"
// and "GENL"): the game's identity, window, format versions and switches,
// the room order and the game speed.
//
// The header is read twice: the header pass (start-up stage "Get
// Resolution") takes what the window and the built-in registration need;
// the full pass takes the rest (LoadHeaderChunk).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/Run/GameData.h"

// Header flag bits (word at offset 68).
enum : uint32_t {
  HEADER_FLAG_FULLSCREEN = 1u << 0,
  HEADER_FLAG_NO_EXTERNAL_CALLS = 1u << 12,
  HEADER_FLAG_ROAMING_SAVE_AREA = 1u << 13,
  HEADER_FLAG_OBJECT_RUNTIME = 1u << 15,
  HEADER_FLAG_BUILTIN_SPLASH = 1u << 16,
};

// Format versions at which fields appear.
constexpr int32_t HEADER_FORMAT_WINDOW = 8;          // width, height, flags
constexpr int32_t HEADER_FORMAT_DISPLAY_NAME = 10;
constexpr int32_t HEADER_FORMAT_FEATURE_FLAGS = 12;
constexpr int32_t HEADER_FORMAT_STORE_ID = 13;
constexpr int32_t HEADER_FORMAT_GAME_SPEED = 14;
constexpr int32_t HEADER_FORMAT_NEW_LAYOUT = 15;     // byte code and chunk records of today
constexpr int32_t HEADER_FORMAT_NEWEST = 17;         // later formats are refused, not guessed at

// Generation markers read by the resource built-ins.
constexpr int32_t GENERATION_MARKER_GEN8 = 800;
constexpr int32_t GENERATION_MARKER_GEN7 = 700;

struct GameHeaderRecord {
  DataView record;  // the payload inside the image
  bool debugOff = false;
  int32_t formatVersion = 0;
  std::string configName;
  std::string gameName;
  std::string displayName;
  int32_t lastInstanceId = 0;
  int32_t lastTileId = 0;
  int32_t gameId = 0;
  uint8_t gameGuid[16] = {};
  int32_t majorVersion = 0;
  int32_t windowWidth = 0;
  int32_t windowHeight = 0;
  uint32_t flags = 0;          // "-inawindow" has already cleared the full-screen bit
  uint64_t featureFlags = ~uint64_t{0};
  int32_t storeAppId = 0;
  std::vector<int32_t> roomOrder;
  bool hasGameSpeed = false;
  double gameSpeed = 0.0;      // frames per second
};
// The header of the loaded game; defaults before any header was read.
extern GameHeaderRecord GameHeader;

// Switches derived from the header.
extern int32_t GameGenerationMarker;  // 800, or 700 after a "GEN7" or "GENL" header
extern bool GameNewLayout;            // format 15 or later
// The major-version switch lives in NewDataFormat (RunnerGlobals.h), the
// format version in GameByteCodeVersion and the object-runtime bit in
// GameObjectRuntimeOn (GameDataSeam.h).

// The header pass: reads the payload, logs "Get Header Information",
// applies the switches, then logs "InitTSLFunctions" and registers the
// built-ins. False, with nothing applied, for a header too short for its
// format or one whose texts lie outside the image.
bool ScanHeaderChunk(const Chunk& chunk, const DataView& image);
// The full pass ("GEN8"; "GEN7" and "GENL" set the 700 marker first).
bool LoadHeaderChunk(const Chunk& chunk, const DataView& image);
// Back to the defaults (a new load, tests).
void ResetGameHeader();

// The byte size the header payload needs for its format, major version and
// room count (what the readers require before they read).
uint64_t HeaderRequiredSize(int32_t formatVersion, int32_t majorVersion, uint32_t roomCount);
// Where the room order count of a format lies.
uint32_t HeaderRoomOrderOffset(int32_t formatVersion);
