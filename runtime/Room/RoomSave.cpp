// The room state inside saved games: what a running room writes of itself
// (values, background slots, views, tiles, layers with their elements, the
// instances of both lists) and how a room is rebuilt from it. Every count
// read is bounded by the bytes left, so a damaged save is refused rather
// than trusted.
#include <memory>

#include "runtime/Buffer/SaveFields.h"
#include "runtime/Object/Instance.h"
#include "runtime/Room/Layer.h"
#include "runtime/Room/Room.h"

namespace {

// Smallest byte counts of the records, for bounding counts read.
constexpr int64_t kTileRecordBytes = 14 * 4;
constexpr int64_t kSmallestElementBytes = 4;
constexpr int64_t kSmallestInstanceBytes = 4;

bool CountFits(IBuffer& buffer, int32_t count, int64_t recordBytes) {
  return count >= 0 && int64_t(count) <= buffer.BytesLeft() / recordBytes;
}

bool ReadCount(IBuffer& buffer, int64_t recordBytes, int32_t& count) {
  return ReadSaveS32(buffer, count) && CountFits(buffer, count, recordBytes);
}

// --- Background slots and views ---------------------------------------------------

void WriteBackgroundSlot(IBuffer& out, const RoomBackground& slot) {
  WriteSaveFlag(out, slot.visible);
  WriteSaveFlag(out, slot.foreground);
  WriteSaveS32(out, slot.index);
  WriteSaveF32(out, slot.x);
  WriteSaveF32(out, slot.y);
  WriteSaveFlag(out, slot.htiled);
  WriteSaveFlag(out, slot.vtiled);
  WriteSaveF32(out, slot.hspeed);
  WriteSaveF32(out, slot.vspeed);
  WriteSaveF32(out, slot.xscale);
  WriteSaveF32(out, slot.yscale);
  WriteSaveS32(out, int32_t(slot.blend));
  WriteSaveF32(out, slot.alpha);
}

bool ReadBackgroundSlot(IBuffer& in, RoomBackground& slot) {
  int32_t blend = 0;
  const bool ok = ReadSaveFlag(in, slot.visible) && ReadSaveFlag(in, slot.foreground) && ReadSaveS32(in, slot.index) &&
                  ReadSaveF32(in, slot.x) && ReadSaveF32(in, slot.y) && ReadSaveFlag(in, slot.htiled) &&
                  ReadSaveFlag(in, slot.vtiled) && ReadSaveF32(in, slot.hspeed) && ReadSaveF32(in, slot.vspeed) &&
                  ReadSaveF32(in, slot.xscale) && ReadSaveF32(in, slot.yscale) && ReadSaveS32(in, blend) &&
                  ReadSaveF32(in, slot.alpha);
  slot.blend = uint32_t(blend);
  return ok;
}

// View positions and sizes are saved as integers (truncated).
void WriteView(IBuffer& out, const RoomView& view) {
  WriteSaveFlag(out, view.visible);
  for (float value : {view.xview, view.yview, view.wview, view.hview}) WriteSaveS32(out, int32_t(value));
  for (int32_t value : {view.xport, view.yport, view.wport, view.hport}) WriteSaveS32(out, value);
  WriteSaveF32(out, view.angle);
  for (int32_t value : {view.hborder, view.vborder, view.hspeed, view.vspeed, view.object, view.surfaceId, view.camera}) {
    WriteSaveS32(out, value);
  }
}

// The surface a view drew into belonged to the saving run: the slot after
// the object (its reserved word) is read past.
bool ReadView(IBuffer& in, RoomView& view) {
  int32_t area[4] = {};
  int32_t reserved = 0;
  bool ok = ReadSaveFlag(in, view.visible);
  for (int32_t& value : area) ok = ok && ReadSaveS32(in, value);
  for (int32_t* value : {&view.xport, &view.yport, &view.wport, &view.hport}) ok = ok && ReadSaveS32(in, *value);
  ok = ok && ReadSaveF32(in, view.angle);
  for (int32_t* value : {&view.hborder, &view.vborder, &view.hspeed, &view.vspeed, &view.object, &reserved, &view.camera}) {
    ok = ok && ReadSaveS32(in, *value);
  }
  view.xview = float(area[0]);
  view.yview = float(area[1]);
  view.wview = float(area[2]);
  view.hview = float(area[3]);
  return ok;
}

// --- Tiles --------------------------------------------------------------------------

void WriteTile(IBuffer& out, const RoomTile& tile) {
  WriteSaveF32(out, tile.x);
  WriteSaveF32(out, tile.y);
  for (int32_t value : {tile.background, tile.left, tile.top, tile.width, tile.height}) WriteSaveS32(out, value);
  WriteSaveF32(out, tile.depth);
  WriteSaveS32(out, tile.id);
  WriteSaveF32(out, tile.xscale);
  WriteSaveF32(out, tile.yscale);
  WriteSaveS32(out, int32_t(tile.blend));
  WriteSaveF32(out, tile.alpha);
  WriteSaveFlag(out, tile.visible);
}

bool ReadTile(IBuffer& in, RoomTile& tile) {
  int32_t blend = 0;
  bool ok = ReadSaveF32(in, tile.x) && ReadSaveF32(in, tile.y);
  for (int32_t* value : {&tile.background, &tile.left, &tile.top, &tile.width, &tile.height}) {
    ok = ok && ReadSaveS32(in, *value);
  }
  ok = ok && ReadSaveF32(in, tile.depth) && ReadSaveS32(in, tile.id) && ReadSaveF32(in, tile.xscale) &&
       ReadSaveF32(in, tile.yscale) && ReadSaveS32(in, blend) && ReadSaveF32(in, tile.alpha) &&
       ReadSaveFlag(in, tile.visible);
  tile.blend = uint32_t(blend);
  return ok;
}

// A saved tile is appended with a new id and then given its saved id back;
// the tile id counter ends where it was.
bool ReadTiles(IBuffer& in, CRoom& room) {
  int32_t count = 0;
  if (!ReadCount(in, kTileRecordBytes, count)) return false;
  room.tiles.clear();
  room.tiles.reserve(size_t(count));
  for (int32_t i = 0; i < count; ++i) {
    RoomTile tile;
    if (!ReadTile(in, tile)) return false;
    const int32_t index = room.AddTile(tile);
    room.tiles[size_t(index)].id = tile.id;
    --LastTileId;
  }
  return true;
}

// --- Layer elements -------------------------------------------------------------------

template <typename Element>
std::vector<Element*> ElementsOfKind(CLayer* layer, LayerElementKind kind) {
  std::vector<Element*> found;
  for (CLayerElement* element = layer->head; element != nullptr; element = element->next) {
    if (element->type == kind) found.push_back(static_cast<Element*>(element));
  }
  return found;
}

void WriteTilemap(IBuffer& out, const CLayerTilemapElement& map) {
  WriteSaveS32(out, map.tileSet);
  WriteSaveString(out, map.name.c_str());
  WriteSaveF32(out, map.x);
  WriteSaveF32(out, map.y);
  WriteSaveS32(out, map.width);
  WriteSaveS32(out, map.height);
  WriteSaveF32(out, map.frame);
  const size_t cells = size_t(std::max(map.width, 0)) * size_t(std::max(map.height, 0));
  for (size_t i = 0; i < cells; ++i) WriteSaveU32(out, i < map.cells.size() ? map.cells[i] : 0u);
  WriteSaveU32(out, map.mask);
}

void WriteSprite(IBuffer& out, const CLayerSpriteElement& sprite) {
  WriteSaveS32(out, sprite.sprite);
  WriteSaveF32(out, sprite.imageSpeed);
  WriteSaveS32(out, sprite.speedType);
  WriteSaveF32(out, sprite.xscale);
  WriteSaveF32(out, sprite.yscale);
  WriteSaveF32(out, sprite.angle);
  WriteSaveU32(out, sprite.blend);
  WriteSaveF32(out, sprite.alpha);
  WriteSaveF32(out, sprite.x);
  WriteSaveF32(out, sprite.y);
}

void WriteLegacyTile(IBuffer& out, const CLayerTileElement& tile) {
  WriteSaveFlag(out, tile.visible);
  WriteSaveS32(out, tile.sprite);
  WriteSaveF32(out, tile.x);
  WriteSaveF32(out, tile.y);
  WriteSaveS32(out, tile.width);
  WriteSaveS32(out, tile.height);
  WriteSaveF32(out, tile.xscale);
  WriteSaveF32(out, tile.yscale);
  WriteSaveF32(out, tile.extra);
  WriteSaveU32(out, tile.blend);
  WriteSaveF32(out, tile.alpha);
  WriteSaveS32(out, tile.left);
  WriteSaveS32(out, tile.top);
}

bool ReadBackgroundInfo(IBuffer& in, BackgroundElementInfo& info) {
  int32_t blend = 0;
  const bool ok = ReadSaveFlag(in, info.visible) && ReadSaveFlag(in, info.foreground) && ReadSaveS32(in, info.sprite) &&
                  ReadSaveFlag(in, info.htiled) && ReadSaveFlag(in, info.vtiled) && ReadSaveF32(in, info.xscale) &&
                  ReadSaveF32(in, info.yscale) && ReadSaveFlag(in, info.stretch) && ReadSaveS32(in, blend) &&
                  ReadSaveF32(in, info.alpha) && ReadSaveF32(in, info.imageIndex) &&
                  ReadSaveF32(in, info.imageSpeed) && ReadSaveS32(in, info.speedType);
  info.blend = uint32_t(blend);
  return ok;
}

bool ReadTilemap(IBuffer& in, CLayerTilemapElement& map) {
  if (!ReadSaveS32(in, map.tileSet) || !ReadSaveString(in, map.name) || !ReadSaveF32(in, map.x) ||
      !ReadSaveF32(in, map.y) || !ReadSaveS32(in, map.width) || !ReadSaveS32(in, map.height) ||
      !ReadSaveF32(in, map.frame)) {
    return false;
  }
  if (map.width < 0 || map.height < 0) return false;
  const int64_t cells = int64_t(map.width) * int64_t(map.height);
  if (cells > in.BytesLeft() / 4) return false;
  map.cells.assign(size_t(cells), 0u);
  for (uint32_t& cell : map.cells) {
    if (!ReadSaveU32(in, cell)) return false;
  }
  return ReadSaveU32(in, map.mask);
}

bool ReadSprite(IBuffer& in, CLayerSpriteElement& sprite) {
  return ReadSaveS32(in, sprite.sprite) && ReadSaveF32(in, sprite.imageSpeed) && ReadSaveS32(in, sprite.speedType) &&
         ReadSaveF32(in, sprite.xscale) && ReadSaveF32(in, sprite.yscale) && ReadSaveF32(in, sprite.angle) &&
         ReadSaveU32(in, sprite.blend) && ReadSaveF32(in, sprite.alpha) && ReadSaveF32(in, sprite.x) &&
         ReadSaveF32(in, sprite.y);
}

bool ReadLegacyTile(IBuffer& in, CLayerTileElement& tile) {
  return ReadSaveFlag(in, tile.visible) && ReadSaveS32(in, tile.sprite) && ReadSaveF32(in, tile.x) &&
         ReadSaveF32(in, tile.y) && ReadSaveS32(in, tile.width) && ReadSaveS32(in, tile.height) &&
         ReadSaveF32(in, tile.xscale) && ReadSaveF32(in, tile.yscale) && ReadSaveF32(in, tile.extra) &&
         ReadSaveU32(in, tile.blend) && ReadSaveF32(in, tile.alpha) && ReadSaveS32(in, tile.left) &&
         ReadSaveS32(in, tile.top);
}

// Reads one group of saved elements of a kind: a count, then each element,
// which joins the layer with a new id (and is made ready in the current
// room).
template <typename Element, typename ReadElement>
bool ReadElementGroup(IBuffer& in, CRoom* room, CLayer* layer, LayerElementKind kind, bool makeReady, ReadElement read) {
  int32_t count = 0;
  if (!ReadCount(in, kSmallestElementBytes, count)) return false;
  for (int32_t i = 0; i < count; ++i) {
    auto* element = static_cast<Element*>(NewLayerElement(kind));
    if (!read(*element)) {
      ReleaseLayerElement(element);
      return false;
    }
    element->id = LayerElementIdCounter++;
    LinkLayerElement(room, layer, element, false);
    if (makeReady) ActivateLayerElement(room, layer, element);
  }
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// Layers

void WriteBackgroundInfo(const BackgroundElementInfo& info, IBuffer& out) {
  WriteSaveFlag(out, info.visible);
  WriteSaveFlag(out, info.foreground);
  WriteSaveS32(out, info.sprite);
  WriteSaveFlag(out, info.htiled);
  WriteSaveFlag(out, info.vtiled);
  WriteSaveF32(out, info.xscale);
  WriteSaveF32(out, info.yscale);
  WriteSaveFlag(out, info.stretch);
  WriteSaveS32(out, int32_t(info.blend));
  WriteSaveF32(out, info.alpha);
  WriteSaveF32(out, info.imageIndex);
  WriteSaveF32(out, info.imageSpeed);
  WriteSaveS32(out, info.speedType);
}

// Background elements without their record are not written (they count as
// missing everywhere).
void WriteLayerState(CLayer* layer, IBuffer& out) {
  WriteSaveS32(out, layer->id);
  WriteSaveString(out, layer->name.c_str());
  WriteSaveS32(out, layer->depth);
  for (float value : {layer->x, layer->y, layer->hspeed, layer->vspeed}) WriteSaveF32(out, value);
  WriteSaveFlag(out, layer->visible);
  WriteSaveFlag(out, layer->dynamic);
  for (int32_t value : {layer->beginScript, layer->endScript, layer->shader}) WriteSaveS32(out, value);

  std::vector<CLayerBackgroundElement*> backgrounds;
  for (CLayerBackgroundElement* element : ElementsOfKind<CLayerBackgroundElement>(layer, LAYER_ELEMENT_BACKGROUND)) {
    if (element->info != nullptr) backgrounds.push_back(element);
  }
  WriteSaveS32(out, int32_t(backgrounds.size()));
  for (const CLayerBackgroundElement* element : backgrounds) WriteBackgroundInfo(*element->info, out);
  const auto maps = ElementsOfKind<CLayerTilemapElement>(layer, LAYER_ELEMENT_TILEMAP);
  WriteSaveS32(out, int32_t(maps.size()));
  for (const CLayerTilemapElement* map : maps) WriteTilemap(out, *map);
  const auto sprites = ElementsOfKind<CLayerSpriteElement>(layer, LAYER_ELEMENT_SPRITE);
  WriteSaveS32(out, int32_t(sprites.size()));
  for (const CLayerSpriteElement* sprite : sprites) WriteSprite(out, *sprite);
  const auto tiles = ElementsOfKind<CLayerTileElement>(layer, LAYER_ELEMENT_TILE);
  WriteSaveS32(out, int32_t(tiles.size()));
  for (const CLayerTileElement* tile : tiles) WriteLegacyTile(out, *tile);
}

bool ReadLayerState(CRoom* room, IBuffer& in, bool isCurrentRoom) {
  CLayer* layer = NewPooledLayer();
  bool ok = ReadSaveS32(in, layer->id) && ReadSaveString(in, layer->name) && ReadSaveS32(in, layer->depth);
  for (float* value : {&layer->x, &layer->y, &layer->hspeed, &layer->vspeed}) ok = ok && ReadSaveF32(in, *value);
  ok = ok && ReadSaveFlag(in, layer->visible) && ReadSaveFlag(in, layer->dynamic);
  for (int32_t* value : {&layer->beginScript, &layer->endScript, &layer->shader}) ok = ok && ReadSaveS32(in, *value);
  if (ok && room->layers.layerMap.Find(layer->id, nullptr) != nullptr) ok = false;  // an id twice: damaged
  if (!ok) {
    ReleasePooledLayer(layer);
    return false;
  }
  if (layer->beginScript != -1 || layer->endScript != -1) EnsureLayerScriptInstance();
  InsertLayer(room, layer);
  return ReadElementGroup<CLayerBackgroundElement>(in, room, layer, LAYER_ELEMENT_BACKGROUND, isCurrentRoom,
                                                   [&](CLayerBackgroundElement& element) {
                                                     element.info = new BackgroundElementInfo();
                                                     return ReadBackgroundInfo(in, *element.info);
                                                   }) &&
         ReadElementGroup<CLayerTilemapElement>(in, room, layer, LAYER_ELEMENT_TILEMAP, isCurrentRoom,
                                                [&](CLayerTilemapElement& map) { return ReadTilemap(in, map); }) &&
         ReadElementGroup<CLayerSpriteElement>(in, room, layer, LAYER_ELEMENT_SPRITE, isCurrentRoom,
                                               [&](CLayerSpriteElement& sprite) { return ReadSprite(in, sprite); }) &&
         ReadElementGroup<CLayerTileElement>(in, room, layer, LAYER_ELEMENT_TILE, isCurrentRoom,
                                             [&](CLayerTileElement& tile) { return ReadLegacyTile(in, tile); });
}

// ---------------------------------------------------------------------------
// The room

void CRoom::WriteState(IBuffer& out) {
  WriteSaveString(out, caption.c_str());
  WriteSaveS32(out, width);
  WriteSaveS32(out, height);
  WriteSaveS32(out, speed);
  WriteSaveFlag(out, persistent);
  WriteSaveU32(out, backgroundColour);
  WriteSaveFlag(out, showBackgroundColour);
  WriteSaveString(out, "");  // the creation code's text: compiled code has none
  for (const RoomBackground& slot : backgrounds) WriteBackgroundSlot(out, slot);
  WriteSaveFlag(out, viewsEnabled);
  for (const RoomView& view : views) WriteView(out, view);
  WriteSaveS32(out, int32_t(tiles.size()));
  for (const RoomTile& tile : tiles) WriteTile(out, tile);
  WriteSaveS32(out, layers.count);
  for (CLayer* layer = layers.head; layer != nullptr; layer = layer->next) WriteLayerState(layer, out);
  for (InstanceList* list : {&activeInstances, &deactivatedInstances}) {
    int32_t count = 0;
    for (CInstance* instance = list->first; instance != nullptr; instance = instance->roomNext) ++count;
    WriteSaveS32(out, count);
    for (CInstance* instance = list->first; instance != nullptr; instance = instance->roomNext) {
      instance->WriteState(out);
    }
  }
}

bool CRoom::ReadState(IBuffer& in, bool isCurrentRoom) {
  std::string creationCodeText;
  bool ok = ReadSaveString(in, caption) && ReadSaveS32(in, width) && ReadSaveS32(in, height) &&
            ReadSaveS32(in, speed) && ReadSaveFlag(in, persistent) && ReadSaveU32(in, backgroundColour) &&
            ReadSaveFlag(in, showBackgroundColour) && ReadSaveString(in, creationCodeText);
  for (RoomBackground& slot : backgrounds) ok = ok && ReadBackgroundSlot(in, slot);
  ok = ok && ReadSaveFlag(in, viewsEnabled);
  for (RoomView& view : views) ok = ok && ReadView(in, view);
  if (!ok || !ReadTiles(in, *this)) return false;
  int32_t layerCount = 0;
  if (!ReadCount(in, kSmallestElementBytes, layerCount)) return false;
  for (int32_t i = 0; i < layerCount; ++i) {
    if (!ReadLayerState(this, in, isCurrentRoom)) return false;
  }
  for (InstanceList* list : {&activeInstances, &deactivatedInstances}) {
    int32_t count = 0;
    if (!ReadCount(in, kSmallestInstanceBytes, count)) return false;
    for (int32_t i = 0; i < count; ++i) {
      auto instance = std::make_unique<CInstance>(0.0f, 0.0f, 0, -1, false);
      if (!instance->ReadState(in, false)) return false;
      list->InsertByDepth(instance.release());
    }
  }
  return true;
}
