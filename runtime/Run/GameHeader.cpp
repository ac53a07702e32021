// The header chunk: parsed whole with every field checked against the
// payload and the image, then applied in part by the header pass and in
// part by the full pass.
#include "runtime/Run/GameHeader.h"

#include <cstring>

#include "runtime/Main/CommandLine.h"
#include "runtime/Main/FunctionFamilies.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Room/Layer.h"
#include "runtime/Run/GameDataHooks.h"
#include "runtime/Run/GameDataSeam.h"
#include "runtime/Run/GameDataState.h"
#include "runtime/Run/GameSpeed.h"
#include "runtime/Run/MainLoopSeam.h"
#include "runtime/ScriptObjects/GC.h"
#include "runtime/ScriptObjects/StandardObjects.h"
#include "runtime/Support/Console.h"

GameHeaderRecord GameHeader;
int32_t GameGenerationMarker = GENERATION_MARKER_GEN8;
bool GameNewLayout = false;
int32_t GameByteCodeVersion = 0;
bool GameObjectRuntimeOn = false;

namespace {

// Field offsets of the payload.
enum : uint32_t {
  OFFSET_DEBUG_OFF = 0,
  OFFSET_FORMAT = 1,
  OFFSET_CONFIG_NAME = 8,
  OFFSET_LAST_INSTANCE_ID = 12,
  OFFSET_LAST_TILE_ID = 16,
  OFFSET_GAME_ID = 20,
  OFFSET_GAME_GUID = 24,
  OFFSET_GAME_NAME = 40,
  OFFSET_MAJOR_VERSION = 44,
  OFFSET_WINDOW_WIDTH = 60,
  OFFSET_WINDOW_HEIGHT = 64,
  OFFSET_FLAGS = 68,
  OFFSET_DISPLAY_NAME = 100,
  OFFSET_FEATURE_FLAGS = 112,
  OFFSET_STORE_ID = 120,
  // The game speed follows the room order and 40 unused bytes.
  GAME_SPEED_AFTER_ROOMS = 40,
};

constexpr uint32_t kFixedFieldsSize = OFFSET_MAJOR_VERSION + 4;

// The caption shown until a header names the game.
const char* const kDefaultDisplayName = GameDisplayName;

std::string TextOrEmpty(const char* text) { return text != nullptr ? text : ""; }

// Reads every field the format carries. False when the payload is too short
// for them or a text lies outside the image.
bool ParseHeader(const DataView& payload, const DataView& image, GameHeaderRecord& header,
                 const char*& fault) {
  uint8_t byte = 0;
  uint32_t word = 0;
  if (!payload.Holds(0, kFixedFieldsSize)) {
    fault = "the header is shorter than its fixed fields";
    return false;
  }
  header.record = payload;
  payload.ReadU8(OFFSET_DEBUG_OFF, byte);
  header.debugOff = byte != 0;
  payload.ReadU8(OFFSET_FORMAT, byte);
  header.formatVersion = byte;
  payload.ReadI32(OFFSET_LAST_INSTANCE_ID, header.lastInstanceId);
  payload.ReadI32(OFFSET_LAST_TILE_ID, header.lastTileId);
  payload.ReadI32(OFFSET_GAME_ID, header.gameId);
  std::memcpy(header.gameGuid, payload.Bytes() + OFFSET_GAME_GUID, sizeof header.gameGuid);
  payload.ReadI32(OFFSET_MAJOR_VERSION, header.majorVersion);
  const int32_t format = header.formatVersion;
  if (format > HEADER_FORMAT_NEWEST) {
    fault = "the header's format is newer than this runtime reads";
    return false;
  }

  const uint32_t roomOffset = HeaderRoomOrderOffset(format);
  uint32_t roomCount = 0;
  if (!payload.ReadU32(roomOffset, roomCount) ||
      !payload.Holds(0, HeaderRequiredSize(format, header.majorVersion, roomCount))) {
    fault = "the header is shorter than the fields of its format";
    return false;
  }

  const char* configName = nullptr;
  const char* gameName = nullptr;
  const char* displayName = nullptr;
  payload.ReadU32(OFFSET_CONFIG_NAME, word);
  bool textsInside = ImageText(image, word, configName);
  payload.ReadU32(OFFSET_GAME_NAME, word);
  textsInside = ImageText(image, word, gameName) && textsInside;
  if (format >= HEADER_FORMAT_DISPLAY_NAME) {
    payload.ReadU32(OFFSET_DISPLAY_NAME, word);
    textsInside = ImageText(image, word, displayName) && textsInside;
  }
  if (!textsInside) {
    fault = "a name of the header lies outside the file";
    return false;
  }
  header.configName = TextOrEmpty(configName);
  header.gameName = TextOrEmpty(gameName);
  header.displayName = TextOrEmpty(displayName);

  if (format >= HEADER_FORMAT_WINDOW) {
    payload.ReadI32(OFFSET_WINDOW_WIDTH, header.windowWidth);
    payload.ReadI32(OFFSET_WINDOW_HEIGHT, header.windowHeight);
    payload.ReadU32(OFFSET_FLAGS, header.flags);
    if (Settings.windowed) header.flags &= ~HEADER_FLAG_FULLSCREEN;
  }
  if (format >= HEADER_FORMAT_FEATURE_FLAGS) {
    // Low word first; the high half is the word that follows it.
    uint32_t low = 0;
    uint32_t high = 0;
    payload.ReadU32(OFFSET_FEATURE_FLAGS, low);
    payload.ReadU32(OFFSET_FEATURE_FLAGS + 4, high);
    header.featureFlags = uint64_t(high) << 32 | low;
  }
  if (format >= HEADER_FORMAT_STORE_ID) payload.ReadI32(OFFSET_STORE_ID, header.storeAppId);

  header.roomOrder.resize(roomCount);
  if (roomCount > 0) {
    std::memcpy(header.roomOrder.data(), payload.Bytes() + roomOffset + 4, size_t(roomCount) * 4);
  }
  header.hasGameSpeed = format >= HEADER_FORMAT_GAME_SPEED && header.majorVersion >= 2;
  if (header.hasGameSpeed) {
    float speed = 0.0f;
    payload.ReadF32(uint64_t(roomOffset) + 4 + uint64_t(roomCount) * 4 + GAME_SPEED_AFTER_ROOMS,
                    speed);
    header.gameSpeed = speed;
  }
  return true;
}

bool ParseOrReport(const Chunk& chunk, const DataView& image, GameHeaderRecord& header) {
  const char* fault = "";
  if (ParseHeader(chunk.payload, image, header, fault)) return true;
  ReportDamagedChunk(chunk, fault);
  return false;
}

// The header values that other modules read as plain globals.
void PublishHeaderValues() {
  GameByteCodeVersion = GameHeader.formatVersion;
  GameNewLayout = GameHeader.formatVersion >= HEADER_FORMAT_NEW_LAYOUT;
  NewDataFormat = GameHeader.majorVersion >= 2;
  LayerSystemActive = NewDataFormat;
  GameDebugOff = GameHeader.debugOff;
  GameId = GameHeader.gameId;
  GameProjectName = GameHeader.gameName.c_str();
  if (GameHeader.formatVersion >= HEADER_FORMAT_DISPLAY_NAME) {
    GameDisplayName = GameHeader.displayName.c_str();
  }
}

}  // namespace

uint32_t HeaderRoomOrderOffset(int32_t format) {
  if (format <= 7) return 36;
  if (format <= 9) return 100;
  if (format == 10) return 104;
  if (format == 11) return 112;
  if (format == 12) return 120;
  if (format == 13) return 124;
  return 128;
}

uint64_t HeaderRequiredSize(int32_t format, int32_t majorVersion, uint32_t roomCount) {
  uint64_t size = kFixedFieldsSize;
  if (format >= HEADER_FORMAT_WINDOW) size = OFFSET_FLAGS + 4;
  if (format >= HEADER_FORMAT_DISPLAY_NAME) size = OFFSET_DISPLAY_NAME + 4;
  if (format >= HEADER_FORMAT_FEATURE_FLAGS) size = OFFSET_FEATURE_FLAGS + 8;
  if (format >= HEADER_FORMAT_STORE_ID) size = OFFSET_STORE_ID + 4;
  const uint64_t roomsEnd = uint64_t(HeaderRoomOrderOffset(format)) + 4 + uint64_t(roomCount) * 4;
  if (roomsEnd > size) size = roomsEnd;
  if (format >= HEADER_FORMAT_GAME_SPEED && majorVersion >= 2) {
    size = roomsEnd + GAME_SPEED_AFTER_ROOMS + 4;
  }
  return size;
}

bool ScanHeaderChunk(const Chunk& chunk, const DataView& image) {
  StartupConsole->Output("Get Header Information\n");
  GameHeaderRecord header;
  if (!ParseOrReport(chunk, image, header)) return false;
  GameHeader = std::move(header);

  if ((GameHeader.flags & HEADER_FLAG_NO_EXTERNAL_CALLS) != 0 || GameChangeActive) {
    Settings.noExternalCalls = true;
  }
  GameObjectRuntimeOn = (GameHeader.flags & HEADER_FLAG_OBJECT_RUNTIME) != 0;
  GC_SetEnabled(GameObjectRuntimeOn);
  GameGenerationMarker = GENERATION_MARKER_GEN8;
  PublishHeaderValues();

  // A file with several headers registers the built-ins once: every
  // registration appends the whole table again.
  if (!Loader.builtinsRegistered) {
    StartupConsole->Output("InitTSLFunctions\n");
    InitTSLFunctions();
    Loader.builtinsRegistered = true;
  }
  return true;
}

bool LoadHeaderChunk(const Chunk& chunk, const DataView& image) {
  GameHeaderRecord header;
  if (!ParseOrReport(chunk, image, header)) return false;
  // The texts and switches of the header pass stay; this pass takes the
  // record, the ids, the window and the room order again.
  GameHeader.record = header.record;
  GameHeader.formatVersion = header.formatVersion;
  GameHeader.gameId = header.gameId;
  std::memcpy(GameHeader.gameGuid, header.gameGuid, sizeof header.gameGuid);
  GameHeader.lastInstanceId = header.lastInstanceId;
  GameHeader.lastTileId = header.lastTileId;
  GameHeader.windowWidth = header.windowWidth;
  GameHeader.windowHeight = header.windowHeight;
  GameHeader.flags = header.flags;
  GameHeader.roomOrder = std::move(header.roomOrder);
  GameHeader.hasGameSpeed = header.hasGameSpeed;
  GameHeader.gameSpeed = header.gameSpeed;
  GameByteCodeVersion = GameHeader.formatVersion;
  GameId = GameHeader.gameId;

  if ((GameHeader.flags & HEADER_FLAG_OBJECT_RUNTIME) != 0) InitScriptRuntime();
  if (GameHeader.hasGameSpeed) FrameRate_SetFPS(GameHeader.gameSpeed);
  return true;
}

void ResetGameHeader() {
  // The published names point into the record that is about to go.
  GameProjectName = "";
  GameDisplayName = kDefaultDisplayName;
  GameHeader = GameHeaderRecord();
  GameGenerationMarker = GENERATION_MARKER_GEN8;
  GameNewLayout = false;
  GameByteCodeVersion = 0;
  GameObjectRuntimeOn = false;
}
