#include "gamedata/tool/RoomChunkWriter.h"

#include <stdexcept>
#include <utility>

namespace datawriter {

namespace {

// Room record words whose list offsets are patched once the lists follow.
constexpr uint32_t kBackgroundListWord = 40;
constexpr uint32_t kViewListWord = 44;
constexpr uint32_t kInstanceListWord = 48;
constexpr uint32_t kTileListWord = 52;
constexpr uint32_t kLayerListWord = 88;
constexpr uint32_t kRecordSize = 92;

uint32_t Word(bool value) { return value ? 1u : 0u; }

void WriteRecord(ImageWriter& writer, const RoomDescription& room, uint32_t start) {
  writer.Text(room.name);
  writer.Text(room.caption);
  writer.I32(room.width);
  writer.I32(room.height);
  writer.I32(room.speed);
  writer.U32(Word(room.persistent));
  writer.U32(room.colour);
  writer.U32(Word(room.showColour));
  writer.I32(room.creationCode);
  writer.U16(room.flags);
  writer.U16(uint16_t(room.version));
  writer.Zeros(16);  // the four list offsets, patched below
  writer.U32(Word(room.physicsWorld));
  writer.Zeros(16);  // words the runtime does not read
  writer.F32(room.gravityX);
  writer.F32(room.gravityY);
  writer.F32(room.pixelsToMetres);
  writer.U32(0);  // the layer list, patched below for version 2 and later
  if (writer.Position() - start != kRecordSize) throw std::logic_error("room record size");
}

// A list: its count, then the entry offsets; each entry written by `entry`.
template <typename Item, typename WriteEntry>
void WriteList(ImageWriter& writer, uint32_t offsetWord, const Item* items, size_t count, WriteEntry entry) {
  writer.PatchU32(offsetWord, writer.Position());
  ImageWriter::RecordTable table(writer, uint32_t(count));
  for (size_t i = 0; i < count; ++i) {
    table.BeginRecord();
    entry(items[i]);
  }
}

void WriteBackground(ImageWriter& writer, const RoomBackgroundDescription& background) {
  writer.U32(Word(background.visible));
  writer.U32(Word(background.foreground));
  writer.I32(background.index);
  writer.I32(background.x);
  writer.I32(background.y);
  writer.U32(Word(background.htiled));
  writer.U32(Word(background.vtiled));
  writer.I32(background.hspeed);
  writer.I32(background.vspeed);
  writer.U32(Word(background.stretch));
}

void WriteView(ImageWriter& writer, const RoomViewDescription& view) {
  for (int32_t value : {int32_t(view.visible), view.xview, view.yview, view.wview, view.hview, view.xport,
                        view.yport, view.wport, view.hport, view.hborder, view.vborder, view.hspeed, view.vspeed,
                        view.object}) {
    writer.I32(value);
  }
}

void WriteInstance(ImageWriter& writer, const RoomInstanceDescription& instance) {
  writer.I32(instance.x);
  writer.I32(instance.y);
  writer.I32(instance.objectIndex);
  writer.I32(instance.id);
  writer.I32(instance.creationCode);
  writer.F32(instance.xscale);
  writer.F32(instance.yscale);
  writer.F32(instance.imageSpeed);
  writer.I32(instance.imageIndex);
  writer.U32(instance.colour);
  writer.F32(instance.angle);
  writer.I32(instance.preCreateCode);
}

void WriteTile(ImageWriter& writer, const RoomTileDescription& tile) {
  for (int32_t value : {tile.x, tile.y, tile.background, tile.left, tile.top, tile.width, tile.height, tile.depth,
                        tile.id}) {
    writer.I32(value);
  }
  writer.F32(tile.xscale);
  writer.F32(tile.yscale);
  writer.U32(tile.colour);
}

void WriteLayerSprite(ImageWriter& writer, const RoomLayerSpriteDescription& sprite) {
  writer.Text(sprite.name);
  writer.I32(sprite.sprite);
  writer.I32(sprite.x);
  writer.I32(sprite.y);
  writer.F32(sprite.xscale);
  writer.F32(sprite.yscale);
  writer.U32(sprite.colour);
  writer.F32(sprite.animationSpeed);
  writer.I32(sprite.speedType);
  writer.F32(sprite.frame);
  writer.F32(sprite.rotation);
}

void WriteLayerBackground(ImageWriter& writer, const RoomLayerBackgroundDescription& background) {
  writer.U32(Word(background.visible));
  writer.U32(Word(background.foreground));
  writer.I32(background.sprite);
  writer.U32(Word(background.htiled));
  writer.U32(Word(background.vtiled));
  writer.U32(Word(background.stretch));
  writer.U32(background.colour);
  writer.F32(background.firstFrame);
  writer.F32(background.animationSpeed);
  writer.I32(background.speedType);
}

// The two lists of an asset layer follow its record; their offsets are
// patched into the record's words 36 and 40.
void WriteAssetLists(ImageWriter& writer, const RoomLayerDescription& layer, uint32_t start) {
  const uint32_t tileListWord = start + 36;
  const uint32_t spriteListWord = start + 40;
  writer.Zeros(8);
  WriteList(writer, tileListWord, layer.tiles.data(), layer.tiles.size(),
            [&](const RoomTileDescription& item) { WriteTile(writer, item); });
  WriteList(writer, spriteListWord, layer.sprites.data(), layer.sprites.size(),
            [&](const RoomLayerSpriteDescription& item) { WriteLayerSprite(writer, item); });
}

void WriteLayer(ImageWriter& writer, const RoomLayerDescription& layer) {
  const uint32_t start = writer.Position();
  writer.Text(layer.name);
  writer.I32(layer.id);
  writer.I32(layer.type);
  writer.I32(layer.depth);
  writer.F32(layer.x);
  writer.F32(layer.y);
  writer.F32(layer.hspeed);
  writer.F32(layer.vspeed);
  writer.U32(Word(layer.visible));
  switch (layer.type) {
    case ROOM_LAYER_BACKGROUND:
      WriteLayerBackground(writer, layer.background);
      break;
    case ROOM_LAYER_INSTANCES:
      writer.I32(int32_t(layer.instanceIds.size()));
      for (int32_t id : layer.instanceIds) writer.I32(id);
      break;
    case ROOM_LAYER_ASSETS:
      WriteAssetLists(writer, layer, start);
      break;
    case ROOM_LAYER_TILEMAP: {
      const RoomLayerTilemapDescription& map = layer.tilemap;
      if (map.cells.size() != size_t(map.width) * size_t(map.height)) throw std::logic_error("tile map cell count");
      writer.I32(map.tileSet);
      writer.I32(map.width);
      writer.I32(map.height);
      for (uint32_t cell : map.cells) writer.U32(cell);
      break;
    }
    default:
      break;
  }
}

void WriteRoom(ImageWriter& writer, const RoomDescription& room) {
  const uint32_t start = writer.Position();
  WriteRecord(writer, room, start);
  WriteList(writer, start + kBackgroundListWord, room.backgrounds.data(), room.backgrounds.size(),
            [&](const RoomBackgroundDescription& item) { WriteBackground(writer, item); });
  WriteList(writer, start + kViewListWord, room.views.data(), room.views.size(),
            [&](const RoomViewDescription& item) { WriteView(writer, item); });
  WriteList(writer, start + kInstanceListWord, room.instances.data(), room.instances.size(),
            [&](const RoomInstanceDescription& item) { WriteInstance(writer, item); });
  WriteList(writer, start + kTileListWord, room.tiles.data(), room.tiles.size(),
            [&](const RoomTileDescription& item) { WriteTile(writer, item); });
  if (room.version > 1) {
    WriteList(writer, start + kLayerListWord, room.layers.data(), room.layers.size(),
              [&](const RoomLayerDescription& item) { WriteLayer(writer, item); });
  }
}

}  // namespace

void WriteRoomChunkContent(ImageWriter& writer, const std::vector<std::optional<RoomDescription>>& rooms) {
  ImageWriter::RecordTable table(writer, uint32_t(rooms.size()));
  for (const std::optional<RoomDescription>& room : rooms) {
    if (!room) {
      table.SkipRecord();
      continue;
    }
    table.BeginRecord();
    WriteRoom(writer, *room);
  }
}

ChunkDescription RoomChunk(std::vector<std::optional<RoomDescription>> rooms) {
  return ChunkDescription{"ROOM", [rooms = std::move(rooms)](ImageWriter& writer) {
                            WriteRoomChunkContent(writer, rooms);
                          }};
}

void AddRoomChunk(GameDescription& game, std::vector<std::optional<RoomDescription>> rooms) {
  if (game.header && game.header->roomOrder.empty()) {
    for (size_t i = 0; i < rooms.size(); ++i) {
      if (rooms[i]) game.header->roomOrder.push_back(int32_t(i));
    }
  }
  game.extraChunks.push_back(RoomChunk(std::move(rooms)));
}

}  // namespace datawriter
