// The "ROOM" chunk as the writer makes it: one record per room with its
// backgrounds, views, placed instances, tiles and, from record version 2,
// its layers. Rooms are written in the layout the runtime reads (a 92-byte
// record, then its lists); the room order belongs to the header
// (HeaderDescription::roomOrder).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/tool/GameDescription.h"

namespace datawriter {

struct RoomBackgroundDescription {
  bool visible = false;
  bool foreground = false;
  int32_t index = -1;
  int32_t x = 0, y = 0;
  bool htiled = true, vtiled = true;
  int32_t hspeed = 0, vspeed = 0;
  bool stretch = false;
};

struct RoomViewDescription {
  bool visible = false;
  int32_t xview = 0, yview = 0, wview = 640, hview = 480;
  int32_t xport = 0, yport = 0, wport = 640, hport = 480;
  int32_t hborder = 32, vborder = 32, hspeed = -1, vspeed = -1;
  int32_t object = -1;
};

// A placed instance. The two code fields are code indices (-1 none).
struct RoomInstanceDescription {
  int32_t x = 0, y = 0;
  int32_t objectIndex = -1;
  int32_t id = 0;
  int32_t creationCode = -1;
  float xscale = 1.0f, yscale = 1.0f;
  float imageSpeed = 1.0f;
  int32_t imageIndex = 0;
  uint32_t colour = 0xFFFFFFFF;
  float angle = 0.0f;
  int32_t preCreateCode = -1;
};

struct RoomTileDescription {
  int32_t x = 0, y = 0;
  int32_t background = -1;
  int32_t left = 0, top = 0, width = 0, height = 0;
  int32_t depth = 0;
  int32_t id = 0;
  float xscale = 1.0f, yscale = 1.0f;
  uint32_t colour = 0xFFFFFFFF;
};

// Layers of a record of version 2 or later. A layer's type decides which of
// its element fields are written.
enum RoomLayerType : int32_t {
  ROOM_LAYER_BACKGROUND = 1,
  ROOM_LAYER_INSTANCES = 2,
  ROOM_LAYER_ASSETS = 3,
  ROOM_LAYER_TILEMAP = 4,
};

struct RoomLayerBackgroundDescription {
  bool visible = true;
  bool foreground = false;
  int32_t sprite = -1;
  bool htiled = false, vtiled = false, stretch = false;
  uint32_t colour = 0xFFFFFFFF;  // blend in the low 24 bits, alpha x 255 on top
  float firstFrame = 0.0f;
  float animationSpeed = 1.0f;
  int32_t speedType = 0;
};

struct RoomLayerSpriteDescription {
  std::string name;
  int32_t sprite = -1;
  int32_t x = 0, y = 0;
  float xscale = 1.0f, yscale = 1.0f;
  uint32_t colour = 0xFFFFFFFF;
  float animationSpeed = 1.0f;
  int32_t speedType = 0;
  float frame = 0.0f;
  float rotation = 0.0f;
};

struct RoomLayerTilemapDescription {
  int32_t tileSet = -1;
  int32_t width = 0, height = 0;
  std::vector<uint32_t> cells;  // row by row, width x height words
};

struct RoomLayerDescription {
  std::string name;
  int32_t id = 0;
  int32_t type = ROOM_LAYER_INSTANCES;
  int32_t depth = 0;
  float x = 0.0f, y = 0.0f;
  float hspeed = 0.0f, vspeed = 0.0f;
  bool visible = true;
  RoomLayerBackgroundDescription background;       // background layers
  std::vector<int32_t> instanceIds;                 // instance layers
  std::vector<RoomTileDescription> tiles;           // asset layers
  std::vector<RoomLayerSpriteDescription> sprites;  // asset layers
  RoomLayerTilemapDescription tilemap;              // tile map layers
};

// Record flag bits (the half-word at offset 36).
enum : uint16_t {
  ROOM_VIEWS_ENABLED = 1u << 0,
  ROOM_CLEAR_VIEW_BACKGROUND = 1u << 1,
  ROOM_KEEP_DISPLAY_BUFFER = 1u << 2,
};

struct RoomDescription {
  std::string name;
  OptionalText caption = std::string();
  int32_t width = 640, height = 480;
  int32_t speed = 30;
  bool persistent = false;
  uint32_t colour = 0;
  bool showColour = true;
  int32_t creationCode = -1;  // code index, -1 none
  uint16_t flags = 0;
  int16_t version = 1;  // above 1 the record has a layer list
  bool physicsWorld = false;
  float gravityX = 0.0f, gravityY = 10.0f;
  float pixelsToMetres = 0.1f;
  std::array<RoomBackgroundDescription, 8> backgrounds{};
  std::array<RoomViewDescription, 8> views{};
  std::vector<RoomInstanceDescription> instances;
  std::vector<RoomTileDescription> tiles;
  std::vector<RoomLayerDescription> layers;  // written for version 2 and later
};

// The chunk's payload: the room table and every record. An absent room is
// an empty slot.
void WriteRoomChunkContent(ImageWriter& writer, const std::vector<std::optional<RoomDescription>>& rooms);
// The chunk, for GameDescription::extraChunks.
ChunkDescription RoomChunk(std::vector<std::optional<RoomDescription>> rooms);
// Adds the chunk to the game; a header whose room order is empty gets the
// present rooms in index order.
void AddRoomChunk(GameDescription& game, std::vector<std::optional<RoomDescription>> rooms);

}  // namespace datawriter
