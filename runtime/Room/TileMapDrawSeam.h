// The drawing of tile maps and single tiles into the vertex batch.
//
// Stand-in until backgrounds with tile-set images can be drawn: both
// calls draw nothing, and the first one logs that once.
#pragma once

#include <cstdint>

struct CLayerTilemapElement;

// One tile of a tile set at (x, y) and the depth (draw_tile).
void TileMap_DrawTile(int32_t tileSet, uint32_t tileWord, int32_t frame, float x, float y, float depth);
// A tile map with its top-left corner at (x, y), at the depth (draw_tilemap).
void TileMap_Draw(const CLayerTilemapElement& map, float x, float y, float depth);
