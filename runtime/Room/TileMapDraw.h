// Drawing of tile maps and single tiles: the cells in view are written as
// quads straight into the vertex batch (reserved in chunks the batch can
// hold), or, for a tile set whose image was trimmed on its texture page,
// drawn tile by tile.
#pragma once

#include <cstdint>

struct CLayer;
struct CLayerTilemapElement;
struct TileSetInfo;
struct Texture;

// Where a tile set's tiles lie on its texture, in texture coordinates.
struct TileSetUVs {
  Texture* texture = nullptr;  // null: the tile set has no image
  bool batched = false;        // false: draw tile by tile (a trimmed image)
  float uPerTile = 0, vPerTile = 0;
  float uStride = 0, vStride = 0;
  float uFirst = 0, vFirst = 0;
  float s = 1, t = 1;  // the image's scale on its page
};
TileSetUVs Tileset_GetUVs(const TileSetInfo& set);

// A tile map: with a layer, at the map's position plus the layer's and the
// current drawing depth, culled by the view; without one (draw_tilemap) at
// (x, y) and `depth`.
void TileMap_Draw(const CLayer* layer, const CLayerTilemapElement& map, float x, float y, float depth);
// One tile of a tile set at (x, y) (draw_tile); not culled.
void TileMap_DrawTile(int32_t tileSet, uint32_t tileWord, int32_t frame, float x, float y, float depth);
