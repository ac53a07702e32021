// The tile map built-ins: tile map elements (create, find, edit cells by
// cell or pixel, resize, masks), the tile word helpers, and the two drawing
// built-ins draw_tile and draw_tilemap.
//
// A tile word keeps the tile index in its low 19 bits and the mirror, flip
// and rotate flags in bits 28 to 30; cells keep every word as written, and
// the masks apply only where a word is checked or drawn.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "runtime/Background/TileSet.h"
#include "runtime/Base/Value.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/Function/LayerBuiltins.h"
#include "runtime/Object/Instance.h"
#include "runtime/Room/Room.h"
#include "runtime/Room/TileMapDraw.h"
#include "runtime/Support/Console.h"
#include "runtime/Support/Error.h"

namespace {

constexpr int kMessageSize = 160;
// Tile maps made by scripts are bounded so that a wild size cannot take the
// whole memory: 16M cells is far beyond any room.
constexpr uint64_t kMaxTilemapCells = uint64_t(1) << 24;

void Message(const char* name, const char* text, bool errorSink) {
  char line[kMessageSize];
  std::snprintf(line, sizeof(line), "%s() - %s", name, text);
  if (errorSink) ShowErrorMessage(line, false);
  else OutputConsole->Output("%s", line);
}

// Element lookup by id alone (E) or with its layer (L): the element must be
// a tile map, and for L lie on a layer.
CLayerTilemapElement* FindTilemap(CRoom* room, int32_t id, bool needLayer, const char* name, bool reportMissing,
                                  CLayer** layerOut = nullptr) {
  CLayer* layer = nullptr;
  CLayerElement* element = FindLayerElementById(room, id, &layer);
  const bool found = element != nullptr && element->type == LAYER_ELEMENT_TILEMAP && (!needLayer || layer != nullptr);
  if (!found) {
    if (reportMissing) Message(name, "couldn't find specified tilemap\n", false);
    return nullptr;
  }
  if (layerOut != nullptr) *layerOut = layer;
  return static_cast<CLayerTilemapElement*>(element);
}

// The common start: default result, count, then the map (E lookup).
CLayerTilemapElement* StartMapBuiltin(ScriptValue& result, double preset, int32_t argc, int32_t expected,
                                      ScriptValue* args, bool reportMissing, bool needLayer = false,
                                      CLayer** layerOut = nullptr) {
  AssignValueReal(result, preset);
  if (!LayerArgCountIs(argc, expected)) return nullptr;
  return FindTilemap(GetTargetRoom(), KVGI32(args, 0), needLayer, CurrentBuiltinName, reportMissing, layerOut);
}

bool Corrupted(const CLayerTilemapElement& map, const char* name) {
  if (!map.cells.empty()) return false;
  Message(name, "tilemap element corrupted", true);
  return true;
}

bool TileSetOf(const CLayerTilemapElement& map, const char* name, TileSetInfo& info, const char* what) {
  if (TileSet_GetInfo(map.tileSet, info)) return true;
  if (what != nullptr) Message(name, what, true);
  return false;
}

uint32_t TileIndexUnderMasks(uint32_t word, uint32_t elementMask) {
  return word & elementMask & TilemapGlobalMask & TILE_INDEX_MASK;
}

// The cell under a pixel, with the map's position plus its layer's as the
// origin; false outside the map.
bool CellAtPixel(const CLayerTilemapElement& map, const CLayer* layer, const TileSetInfo& set, float x, float y,
                 int32_t& column, int32_t& row) {
  if (set.tileWidth <= 0 || set.tileHeight <= 0) return false;
  const float px = x - (map.x + (layer != nullptr ? layer->x : 0.0f));
  const float py = y - (map.y + (layer != nullptr ? layer->y : 0.0f));
  if (!(px >= 0.0f && px < float(map.width) * float(set.tileWidth))) return false;
  if (!(py >= 0.0f && py < float(map.height) * float(set.tileHeight))) return false;
  column = int32_t(std::floor(px * (1.0f / float(set.tileWidth))));
  row = int32_t(std::floor(py * (1.0f / float(set.tileHeight))));
  column = std::min(std::max(column, 0), map.width - 1);
  row = std::min(std::max(row, 0), map.height - 1);
  return true;
}

bool CellInside(const CLayerTilemapElement& map, int32_t column, int32_t row) {
  return column >= 0 && row >= 0 && column < map.width && row < map.height &&
         size_t(row) * size_t(map.width) + size_t(column) < map.cells.size();
}

uint32_t& CellAt(CLayerTilemapElement& map, int32_t column, int32_t row) {
  return map.cells[size_t(row) * size_t(map.width) + size_t(column)];
}

// ---------------------------------------------------------------------------
// Elements

LAYER_BUILTIN(F_LayerTilemapCreate) {
  AssignValueReal(result, -1.0);
  if (!LayerArgCountIs(argc, 6)) return;
  CRoom* room = GetTargetRoom();
  if (room == nullptr) return;
  CLayer* layer = LayerArgument(room, args, 0);
  if (layer == nullptr) {
    OutputConsole->Output("layer_tilemap_create() - could not find specified layer in current room\n");
    return;
  }
  const int32_t width = std::max(KVGI32(args, 4), 0);
  const int32_t height = std::max(KVGI32(args, 5), 0);
  if (uint64_t(width) * uint64_t(height) > kMaxTilemapCells) {
    OutputConsole->Output("layer_tilemap_create() - tilemap of %d by %d cells is too large\n", width, height);
    return;
  }
  auto* map = static_cast<CLayerTilemapElement*>(NewLayerElement(LAYER_ELEMENT_TILEMAP));
  map->tileSet = KVGI32(args, 3);
  map->x = float(KVGR(args, 1));
  map->y = float(KVGR(args, 2));
  map->width = width;
  map->height = height;
  map->cells.assign(size_t(width) * size_t(height), 0u);
  AssignValueReal(result, AddLayerElement(room, layer, map, TargetIsCurrentRoom(room)));
}

LAYER_BUILTIN(F_LayerTilemapDestroy) {
  AssignValueReal(result, -1.0);
  if (!LayerArgCountIs(argc, 1)) return;
  const int32_t id = KVGI32(args, 0);
  if (CRoom* room = GetTargetRoom()) RemoveLayerElementById(room, id, true, false);
}

CLayer* TilemapLayer(ScriptValue& result, double preset, int32_t argc, int32_t expected, ScriptValue* args,
                     const char* notFound) {
  AssignValueReal(result, preset);
  if (!LayerArgCountIs(argc, expected)) return nullptr;
  CRoom* room = GetTargetRoom();
  if (room == nullptr) return nullptr;
  CLayer* layer = LayerArgument(room, args, 0);
  if (layer == nullptr) OutputConsole->Output("%s", notFound);
  return layer;
}

LAYER_BUILTIN(F_LayerTilemapExists) {
  CLayer* layer = TilemapLayer(result, 0.0, argc, 2, args, "layer_tilemap_exists() - specified tilemap not found\n");
  if (layer == nullptr) return;
  const CLayerElement* element = FindElementInLayer(layer, KVGI32(args, 1));
  AssignValueReal(result, element != nullptr && element->type == LAYER_ELEMENT_TILEMAP ? 1.0 : 0.0);
}

LAYER_BUILTIN(F_LayerTilemapGetId) {
  CLayer* layer = TilemapLayer(result, -1.0, argc, 1, args, "layer_tilemap_get_id() - specified tilemap not found\n");
  if (layer == nullptr) return;
  const CLayerElement* element = FindElementInLayerByName(layer, layer->name.c_str());
  if (element != nullptr && element->type == LAYER_ELEMENT_TILEMAP) AssignValueReal(result, element->id);
}

// ---------------------------------------------------------------------------
// Fields

template <auto Member, auto Read>
LAYER_BUILTIN(F_TilemapSetField) {
  if (CLayerTilemapElement* map = StartMapBuiltin(result, -1.0, argc, 2, args, false)) map->*Member = Read(args, 1);
}

template <auto Member>
LAYER_BUILTIN(F_TilemapGetField) {
  if (CLayerTilemapElement* map = StartMapBuiltin(result, -1.0, argc, 1, args, false)) {
    AssignValueReal(result, double(map->*Member));
  }
}

float ReadPosition(ScriptValue* args, int i) { return float(KVGR(args, i)); }

template <int32_t TileSetInfo::*Member>
LAYER_BUILTIN(F_TilemapGetTileSize) {
  CLayerTilemapElement* map = StartMapBuiltin(result, -1.0, argc, 1, args, false);
  if (map == nullptr) return;
  TileSetInfo set;
  if (TileSetOf(*map, CurrentBuiltinName, set, "could not find tileset for this map")) AssignValueReal(result, set.*Member);
}

LAYER_BUILTIN(F_TilemapSetWidth) {
  if (CLayerTilemapElement* map = StartMapBuiltin(result, -1.0, argc, 2, args, false)) {
    ResizeTileMapCells(map, KVGI32(args, 1), map->height);
  }
}

LAYER_BUILTIN(F_TilemapSetHeight) {
  if (CLayerTilemapElement* map = StartMapBuiltin(result, -1.0, argc, 2, args, false)) {
    ResizeTileMapCells(map, map->width, KVGI32(args, 1));
  }
}

LAYER_BUILTIN(F_TilemapSetMask) {
  if (CLayerTilemapElement* map = StartMapBuiltin(result, -1.0, argc, 2, args, true)) map->mask = KVGU32(args, 1);
}

LAYER_BUILTIN(F_TilemapGetFrame) {
  if (CLayerTilemapElement* map = StartMapBuiltin(result, -1.0, argc, 1, args, true)) AssignValueReal(result, map->frame);
}

LAYER_BUILTIN(F_TilemapSetGlobalMask) {
  AssignValueReal(result, -1.0);
  if (LayerArgCountIs(argc, 1)) TilemapGlobalMask = KVGU32(args, 0);
}

LAYER_BUILTIN(F_TilemapGetGlobalMask) { AssignValueReal(result, double(TilemapGlobalMask)); }

// ---------------------------------------------------------------------------
// Cells

// A word whose masked index lies past the tile set is refused.
bool IndexFits(const CLayerTilemapElement& map, uint32_t word, const char* name, const char* message) {
  TileSetInfo set;
  if (!TileSet_GetInfo(map.tileSet, set)) return true;
  if (TileIndexUnderMasks(word, map.mask) < uint32_t(std::max(set.tileCount, 0))) return true;
  Message(name, message, false);
  return false;
}

LAYER_BUILTIN(F_TilemapSet) {
  AssignValueBool(result, false);
  if (!LayerArgCountIs(argc, 4, "tilemap_set() - wrong number of arguments\n")) return;
  CLayerTilemapElement* map = FindTilemap(GetTargetRoom(), KVGI32(args, 0), false, "tilemap_set", true);
  if (map == nullptr) return;
  const uint32_t word = uint32_t(KVGI32(args, 1));
  const int32_t column = KVGI32(args, 2);
  const int32_t row = KVGI32(args, 3);
  if (map->cells.empty()) {
    OutputConsole->Output("tilemap_set() - tilemap is 0 by 0, not setting anything\n");
    return;
  }
  if (!CellInside(*map, column, row)) return;
  if (!IndexFits(*map, word, "tilemap_set", "tile index outside tile set size\n")) return;
  CellAt(*map, column, row) = word;
  AssignValueBool(result, true);
}

LAYER_BUILTIN(F_TilemapGet) {
  CLayerTilemapElement* map = StartMapBuiltin(result, -1.0, argc, 3, args, true);
  if (map == nullptr || Corrupted(*map, "tilemap_get")) return;
  const int32_t column = KVGI32(args, 1);
  const int32_t row = KVGI32(args, 2);
  if (CellInside(*map, column, row)) AssignValueReal(result, double(CellAt(*map, column, row)));
}

// The cell under the pixel of arguments `xArg`, `xArg + 1` for the pixel
// members; false when nothing is to be done.
bool PixelCell(CLayerTilemapElement& map, CLayer* layer, ScriptValue* args, int xArg, int32_t& column, int32_t& row) {
  const char* name = CurrentBuiltinName;
  if (Corrupted(map, name)) return false;
  TileSetInfo set;
  if (!TileSetOf(map, name, set, "could not find tileset for this map")) return false;
  return CellAtPixel(map, layer, set, float(KVGR(args, xArg)), float(KVGR(args, xArg + 1)), column, row);
}

LAYER_BUILTIN(F_TilemapSetAtPixel) {
  AssignValueBool(result, false);
  if (!LayerArgCountIs(argc, 4)) return;
  CLayer* layer = nullptr;
  CLayerTilemapElement* map = FindTilemap(GetTargetRoom(), KVGI32(args, 0), true, "tilemap_set_at_pixel", true, &layer);
  if (map == nullptr) return;
  const uint32_t word = uint32_t(KVGI32(args, 1));
  int32_t column = 0, row = 0;
  if (!PixelCell(*map, layer, args, 2, column, row)) return;
  if (!IndexFits(*map, word, "tilemap_set_at_pixel", "tile index outside tile set count\n")) return;
  CellAt(*map, column, row) = word;
  AssignValueBool(result, true);
}

template <int Answer>  // 0 the word, 1 the column, 2 the row
LAYER_BUILTIN(F_TilemapAtPixel) {
  CLayer* layer = nullptr;
  CLayerTilemapElement* map = StartMapBuiltin(result, -1.0, argc, 3, args, true, true, &layer);
  int32_t column = 0, row = 0;
  if (map == nullptr || !PixelCell(*map, layer, args, 1, column, row)) return;
  const double answers[] = {double(CellAt(*map, column, row)), double(column), double(row)};
  AssignValueReal(result, answers[Answer]);
}

LAYER_BUILTIN(F_TilemapClear) {
  CLayerTilemapElement* map = StartMapBuiltin(result, -1.0, argc, 2, args, false, true);
  if (map == nullptr || Corrupted(*map, "tilemap_clear")) return;
  std::fill(map->cells.begin(), map->cells.end(), uint32_t(KVGI32(args, 1)));
}

// ---------------------------------------------------------------------------
// Tile words

uint32_t WordArgument(ScriptValue* args, int i) { return uint32_t(KVGI32(args, i)); }

// The tile getters report under a name of their own.
bool TileArgCountIs(int32_t argc, int32_t expected, const char* reportedName) {
  if (argc == expected) return true;
  char text[kMessageSize];
  std::snprintf(text, sizeof(text), "%s() - wrong number of arguments", reportedName);
  ShowErrorMessage(text, false);
  return false;
}

void AnswerWord(ScriptValue& result, uint32_t word) { AssignValueReal(result, double(int32_t(word))); }

LAYER_BUILTIN(F_TileSetEmpty) {
  AssignValueReal(result, -1.0);
  if (LayerArgCountIs(argc, 1)) AnswerWord(result, WordArgument(args, 0) & ~TILE_INDEX_MASK);
}

LAYER_BUILTIN(F_TileSetIndex) {
  AssignValueReal(result, -1.0);
  if (LayerArgCountIs(argc, 2)) AnswerWord(result, (WordArgument(args, 0) & ~TILE_INDEX_MASK) | WordArgument(args, 1));
}

template <uint32_t Bit>
LAYER_BUILTIN(F_TileSetFlag) {
  AssignValueReal(result, -1.0);
  if (!LayerArgCountIs(argc, 2)) return;
  const uint32_t word = WordArgument(args, 0);
  AnswerWord(result, KVGB(args, 1) ? word | Bit : word & ~Bit);
}

template <uint32_t Mask, int Shift>
LAYER_BUILTIN(F_TileGetBits) {
  AssignValueReal(result, -1.0);
  static constexpr const char* kNames[] = {"tilemap_tile_get_index", "tilemap_tile_get_mirror",
                                           "tilemap_tile_get_flip", "tilemap_tile_get_rotate"};
  const int name = Mask == TILE_INDEX_MASK ? 0 : Shift - 27;
  if (TileArgCountIs(argc, 1, kNames[name])) AssignValueReal(result, double((WordArgument(args, 0) & Mask) >> Shift));
}

LAYER_BUILTIN(F_TileGetEmpty) {
  AssignValueReal(result, -1.0);
  if (TileArgCountIs(argc, 1, "tilemap_tile_get_empty")) {
    AssignValueReal(result, (WordArgument(args, 0) & TILE_INDEX_MASK) == 0 ? 1.0 : 0.0);
  }
}

// ---------------------------------------------------------------------------
// Drawing

float CallerDepth(const CInstance* self) { return self != nullptr ? self->depth : 0.0f; }

LAYER_BUILTIN(F_DrawTile) {
  AssignValueReal(result, -1.0);
  if (!LayerArgCountIs(argc, 5)) return;
  const int32_t tileSet = KVGI32(args, 0);
  TileSetInfo set;
  if (!TileSet_GetInfo(tileSet, set)) {
    OutputConsole->Output("draw_tile() - couldn't find specified tilemap\n");
    return;
  }
  const uint32_t word = WordArgument(args, 1);
  if ((word & TILE_INDEX_MASK) >= uint32_t(std::max(set.tileCount, 0))) {
    OutputConsole->Output("draw_tile() - tile index outside tile set count\n");
    return;
  }
  const int32_t frame = KVGI32(args, 2);
  TileMap_DrawTile(tileSet, word, frame, KVGF(args, 3), KVGF(args, 4), CallerDepth(self));
}

LAYER_BUILTIN(F_DrawTilemap) {
  AssignValueReal(result, -1.0);
  if (!LayerArgCountIs(argc, 3)) return;
  auto* map = ElementOfKind<CLayerTilemapElement>(GetTargetRoom(), KVGI32(args, 0), LAYER_ELEMENT_TILEMAP);
  if (map == nullptr) {
    OutputConsole->Output("draw_tilemap() - couldn't find specified tilemap\n");
    return;
  }
  if (map->cells.empty()) {
    ShowErrorMessage("draw_tilemap() - tilemap element corrupted", false);
    return;
  }
  TileMap_Draw(nullptr, *map, KVGF(args, 1), KVGF(args, 2), CallerDepth(self));
}

}  // namespace

void RegisterTilemapFunctions() {
  using Map = CLayerTilemapElement;
  AddBuiltinFunction("layer_tilemap_get_id", F_LayerTilemapGetId, 1, 0);
  AddBuiltinFunction("layer_tilemap_exists", F_LayerTilemapExists, 2, 0);
  AddBuiltinFunction("layer_tilemap_create", F_LayerTilemapCreate, 6, 0);
  AddBuiltinFunction("layer_tilemap_destroy", F_LayerTilemapDestroy, 1, 0);
  AddBuiltinFunction("tilemap_tileset", F_TilemapSetField<&Map::tileSet, KVGI32>, 2, 0);
  AddBuiltinFunction("tilemap_x", F_TilemapSetField<&Map::x, ReadPosition>, 2, 0);
  AddBuiltinFunction("tilemap_y", F_TilemapSetField<&Map::y, ReadPosition>, 2, 0);
  AddBuiltinFunction("tilemap_set", F_TilemapSet, 4, 0);
  AddBuiltinFunction("tilemap_set_at_pixel", F_TilemapSetAtPixel, 4, 0);
  AddBuiltinFunction("tilemap_get_tileset", F_TilemapGetField<&Map::tileSet>, 1, 0);
  AddBuiltinFunction("tilemap_get_tile_width", F_TilemapGetTileSize<&TileSetInfo::tileWidth>, 1, 0);
  AddBuiltinFunction("tilemap_get_tile_height", F_TilemapGetTileSize<&TileSetInfo::tileHeight>, 1, 0);
  AddBuiltinFunction("tilemap_get_width", F_TilemapGetField<&Map::width>, 1, 0);
  AddBuiltinFunction("tilemap_get_height", F_TilemapGetField<&Map::height>, 1, 0);
  AddBuiltinFunction("tilemap_set_width", F_TilemapSetWidth, 2, 0);
  AddBuiltinFunction("tilemap_set_height", F_TilemapSetHeight, 2, 0);
  AddBuiltinFunction("tilemap_get_x", F_TilemapGetField<&Map::x>, 1, 0);
  AddBuiltinFunction("tilemap_get_y", F_TilemapGetField<&Map::y>, 1, 0);
  AddBuiltinFunction("tilemap_get", F_TilemapGet, 3, 0);
  AddBuiltinFunction("tilemap_get_at_pixel", F_TilemapAtPixel<0>, 3, 0);
  AddBuiltinFunction("tilemap_get_cell_x_at_pixel", F_TilemapAtPixel<1>, 3, 0);
  AddBuiltinFunction("tilemap_get_cell_y_at_pixel", F_TilemapAtPixel<2>, 3, 0);
  AddBuiltinFunction("tilemap_clear", F_TilemapClear, 2, 0);
  AddBuiltinFunction("draw_tilemap", F_DrawTilemap, 3, 0);
  AddBuiltinFunction("draw_tile", F_DrawTile, 5, 0);
  AddBuiltinFunction("tilemap_set_global_mask", F_TilemapSetGlobalMask, 1, 0);
  AddBuiltinFunction("tilemap_get_global_mask", F_TilemapGetGlobalMask, 0, 0);
  AddBuiltinFunction("tilemap_set_mask", F_TilemapSetMask, 2, 0);
  AddBuiltinFunction("tilemap_get_mask", F_TilemapGetField<&Map::mask>, 1, 0);
  AddBuiltinFunction("tilemap_get_frame", F_TilemapGetFrame, 1, 0);
  AddBuiltinFunction("tile_set_empty", F_TileSetEmpty, 1, 0);
  AddBuiltinFunction("tile_set_index", F_TileSetIndex, 2, 0);
  AddBuiltinFunction("tile_set_flip", F_TileSetFlag<TILE_FLIP_BIT>, 2, 0);
  AddBuiltinFunction("tile_set_mirror", F_TileSetFlag<TILE_MIRROR_BIT>, 2, 0);
  AddBuiltinFunction("tile_set_rotate", F_TileSetFlag<TILE_ROTATE_BIT>, 2, 0);
  AddBuiltinFunction("tile_get_empty", F_TileGetEmpty, 1, 0);
  AddBuiltinFunction("tile_get_index", F_TileGetBits<TILE_INDEX_MASK, 0>, 1, 0);
  AddBuiltinFunction("tile_get_flip", F_TileGetBits<TILE_FLIP_BIT, 29>, 1, 0);
  AddBuiltinFunction("tile_get_mirror", F_TileGetBits<TILE_MIRROR_BIT, 28>, 1, 0);
  AddBuiltinFunction("tile_get_rotate", F_TileGetBits<TILE_ROTATE_BIT, 30>, 1, 0);
}
