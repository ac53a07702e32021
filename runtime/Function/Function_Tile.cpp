// The legacy tile built-ins: the current room's flat tile list of rooms
// without layers, by tile id and by depth.
#include <vector>

#include "runtime/Background/Background_Main.h"
#include "runtime/Base/Value.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Function/Function_Graphics.h"
#include "runtime/Function/Function_GraphicsTables.h"
#include "runtime/Room/Room.h"
#include "runtime/Support/Error.h"

namespace {

std::vector<RoomTile> noTiles;

std::vector<RoomTile>& Tiles() {
  CRoom* room = CurrentRoom();
  return room != nullptr ? room->tiles : noTiles;
}

// The tile an id names in the current room; null after "Tile does not
// exist.".
RoomTile* TileById(int32_t id) {
  CRoom* room = CurrentRoom();
  const int32_t index = room != nullptr ? room->FindTileIndexById(id) : -1;
  if (index < 0) {
    ReportRuntimeError("Tile does not exist.", false);
    return nullptr;
  }
  return &room->tiles[size_t(index)];
}

// A one-element array [0] grown to the ids when there is at least one.
void SetResultIds(ScriptValue& result, const std::vector<double>& ids) {
  const double zero = 0.0;
  if (ids.empty()) return AssignRealArray(result, 1, &zero);
  AssignRealArray(result, int32_t(ids.size()), ids.data());
}

GRAPHICS_BUILTIN(F_TileAdd) {
  AssignValueReal(result, -1.0);
  const int32_t background = KVGI32(args, 0);
  if (!Background_Exists(background)) return ReportRuntimeError("Background does not exist.", false);
  CRoom* room = CurrentRoom();
  if (room == nullptr) return;
  RoomTile tile;
  tile.background = background;
  tile.left = KVGI32(args, 1), tile.top = KVGI32(args, 2), tile.width = KVGI32(args, 3), tile.height = KVGI32(args, 4);
  tile.x = KVGF(args, 5), tile.y = KVGF(args, 6), tile.depth = KVGF(args, 7);
  const int32_t index = room->AddTile(tile);
  AssignValueReal(result, room->tiles[size_t(index)].id);
}

GRAPHICS_BUILTIN(F_TileDelete) {
  CRoom* room = CurrentRoom();
  if (TileById(KVGI32(args, 0)) != nullptr) room->DeleteTileAt(room->FindTileIndexById(KVGI32(args, 0)));
}

GRAPHICS_BUILTIN(F_TileExists) {
  CRoom* room = CurrentRoom();
  AssignValueReal(result, room != nullptr && room->FindTileIndexById(KVGI32(args, 0)) >= 0 ? 1.0 : 0.0);
}

GRAPHICS_BUILTIN(F_TileGetCount) { AssignValueReal(result, double(Tiles().size())); }

GRAPHICS_BUILTIN(F_TileGetId) {
  const int32_t index = KVGI32(args, 0);
  const std::vector<RoomTile>& tiles = Tiles();
  AssignValueReal(result, index >= 0 && size_t(index) < tiles.size() ? tiles[size_t(index)].id : -1.0);
}

GRAPHICS_BUILTIN(F_TileGetIds) {
  if (argc != 0) return ReportRuntimeError("Incorrect argument count", false);
  if (Tiles().empty()) return;
  std::vector<double> ids;
  for (const RoomTile& tile : Tiles()) ids.push_back(tile.id);
  SetResultIds(result, ids);
}

GRAPHICS_BUILTIN(F_TileGetIdsAtDepth) {
  if (Tiles().empty()) return;
  const float depth = KVGF(args, 0);
  std::vector<double> ids;
  for (const RoomTile& tile : Tiles()) {
    if (tile.depth == depth) ids.push_back(tile.id);
  }
  SetResultIds(result, ids);
}

// Getters: 0 and the error for a missing id.
template <typename Read>
void GetTileValue(ScriptValue& result, ScriptValue* args, Read read) {
  AssignValueReal(result, 0.0);
  if (const RoomTile* tile = TileById(KVGI32(args, 0))) AssignValueReal(result, read(*tile));
}

#define TILE_GETTER(name, expression) \
  GRAPHICS_BUILTIN(name) { GetTileValue(result, args, [](const RoomTile& t) { return double(expression); }); }
TILE_GETTER(F_TileGetX, t.x)
TILE_GETTER(F_TileGetY, t.y)
TILE_GETTER(F_TileGetLeft, t.left)
TILE_GETTER(F_TileGetTop, t.top)
TILE_GETTER(F_TileGetWidth, t.width)
TILE_GETTER(F_TileGetHeight, t.height)
TILE_GETTER(F_TileGetBackground, t.background)
TILE_GETTER(F_TileGetDepth, t.depth)
TILE_GETTER(F_TileGetXScale, t.xscale)
TILE_GETTER(F_TileGetYScale, t.yscale)
TILE_GETTER(F_TileGetBlend, t.blend)
TILE_GETTER(F_TileGetAlpha, t.alpha)
TILE_GETTER(F_TileGetVisible, t.visible ? 1 : 0)
#undef TILE_GETTER

#define TILE_SETTER(name, statement)                          \
  GRAPHICS_BUILTIN(name) {                                    \
    if (RoomTile* t = TileById(KVGI32(args, 0))) { statement; } \
  }
TILE_SETTER(F_TileSetPosition, t->x = KVGF(args, 1); t->y = KVGF(args, 2))
TILE_SETTER(F_TileSetRegion, t->left = KVGI32(args, 1); t->top = KVGI32(args, 2); t->width = KVGI32(args, 3);
            t->height = KVGI32(args, 4))
TILE_SETTER(F_TileSetBackground, t->background = KVGI32(args, 1))
TILE_SETTER(F_TileSetDepth, t->depth = KVGF(args, 1))
TILE_SETTER(F_TileSetScale, t->xscale = KVGF(args, 1); t->yscale = KVGF(args, 2))
TILE_SETTER(F_TileSetBlend, t->blend = uint32_t(KVGI32(args, 1)))
TILE_SETTER(F_TileSetAlpha, t->alpha = KVGF(args, 1))
TILE_SETTER(F_TileSetVisible, t->visible = KVGB(args, 1))
#undef TILE_SETTER

#define TILE_LAYER(name, call)                      \
  GRAPHICS_BUILTIN(name) {                          \
    if (CRoom* room = CurrentRoom()) room->call;    \
  }
TILE_LAYER(F_TileLayerHide, SetTilesVisible(KVGF(args, 0), false))
TILE_LAYER(F_TileLayerShow, SetTilesVisible(KVGF(args, 0), true))
TILE_LAYER(F_TileLayerDelete, DeleteTilesAtDepth(KVGF(args, 0)))
TILE_LAYER(F_TileLayerDeleteAt, DeleteTilesAtPoint(KVGF(args, 0), KVGF(args, 1), KVGF(args, 2)))
TILE_LAYER(F_TileLayerDepth, ChangeTilesDepth(KVGF(args, 0), KVGF(args, 1)))
TILE_LAYER(F_TileLayerShift, ShiftTiles(KVGF(args, 0), KVGF(args, 1), KVGF(args, 2)))
#undef TILE_LAYER

GRAPHICS_BUILTIN(F_TileLayerFind) {
  CRoom* room = CurrentRoom();
  const int32_t index = room != nullptr ? room->FindTileAtPoint(KVGF(args, 0), KVGF(args, 1), KVGF(args, 2)) : -1;
  AssignValueReal(result, index >= 0 ? room->tiles[size_t(index)].id : -1.0);
}

constexpr GraphicsRegistration kTileFunctions[] = {
    {"tile_add", F_TileAdd, 8},
    {"tile_delete", F_TileDelete, 1},
    {"tile_exists", F_TileExists, 1},
    {"tile_get_x", F_TileGetX, 1},
    {"tile_get_y", F_TileGetY, 1},
    {"tile_get_left", F_TileGetLeft, 1},
    {"tile_get_top", F_TileGetTop, 1},
    {"tile_get_width", F_TileGetWidth, 1},
    {"tile_get_height", F_TileGetHeight, 1},
    {"tile_get_depth", F_TileGetDepth, 1},
    {"tile_get_visible", F_TileGetVisible, 1},
    {"tile_get_xscale", F_TileGetXScale, 1},
    {"tile_get_yscale", F_TileGetYScale, 1},
    {"tile_get_background", F_TileGetBackground, 1},
    {"tile_get_blend", F_TileGetBlend, 1},
    {"tile_get_alpha", F_TileGetAlpha, 1},
    {"tile_set_visible", F_TileSetVisible, 2},
    {"tile_set_background", F_TileSetBackground, 2},
    {"tile_set_region", F_TileSetRegion, 5},
    {"tile_set_position", F_TileSetPosition, 3},
    {"tile_set_depth", F_TileSetDepth, 2},
    {"tile_set_scale", F_TileSetScale, 3},
    {"tile_set_blend", F_TileSetBlend, 2},
    {"tile_set_alpha", F_TileSetAlpha, 2},
    {"tile_layer_hide", F_TileLayerHide, 1},
    {"tile_layer_show", F_TileLayerShow, 1},
    {"tile_layer_delete", F_TileLayerDelete, 1},
    {"tile_layer_shift", F_TileLayerShift, 3},
    {"tile_layer_find", F_TileLayerFind, 3},
    {"tile_layer_delete_at", F_TileLayerDeleteAt, 3},
    {"tile_layer_depth", F_TileLayerDepth, 2},
    {"tile_get_count", F_TileGetCount, 0},
    {"tile_get_id", F_TileGetId, 1},
    {"tile_get_ids", F_TileGetIds, 0},
    {"tile_get_ids_at_depth", F_TileGetIdsAtDepth, 1},
};

}  // namespace

GraphicsRegistrationTable TileFunctionTable() { return MakeTable(kTileFunctions); }
