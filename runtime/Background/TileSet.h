// The tile-set side of a background resource, as tile maps read it: the
// layout of the BGND record and the image the tiles are cut from.
#pragma once

#include <cstdint>

struct TexturePageEntry;

struct TileSetInfo {
  int32_t tileWidth = 0, tileHeight = 0;
  int32_t borderX = 0, borderY = 0;  // empty pixels around every tile of the image
  int32_t columns = 0;               // tiles per row of the image
  int32_t framesPerTile = 1;
  int32_t tileCount = 0;
  // tileCount x framesPerTile image tile numbers (0: nothing drawn); null
  // for none.
  const int32_t* tileFrames = nullptr;
  // The image: a texture page of its own (backgrounds made at run time), or
  // an entry on a shared page; neither when the tile set has no image.
  int32_t texturePage = -1;
  const TexturePageEntry* entry = nullptr;
};

// The tile-set fields of the background of that index; false when there is
// no such background.
bool TileSet_GetInfo(int32_t backgroundIndex, TileSetInfo& info);

// Test hook: makes the index answer these fields whatever the background
// table holds (a tile count of 0 removes the override again).
void TileSet_SetForTesting(int32_t backgroundIndex, const TileSetInfo& info);
