// The background chunk ("BGND"): one record per background or tile set,
// referring to its texture-page entry in "TPAG".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/tool/GameDescription.h"
#include "gamedata/tool/ImageWriter.h"

namespace datawriter {

struct BackgroundDescription {
  std::string name;
  bool transparent = false;
  bool smooth = false;
  bool preload = false;
  std::optional<size_t> entry;  // index of its texture-page entry; none writes offset 0
  // Tile-set layout, read by layer-era runtimes when the version is 2 or more.
  int32_t tileSetVersion = 2;
  int32_t tileWidth = 0, tileHeight = 0;
  int32_t outputBorderX = 0, outputBorderY = 0;
  int32_t tileColumns = 0;
  int32_t framesPerTile = 0;
  int32_t tileCount = 0;
  int64_t frameTimeMicroseconds = 0;
  std::vector<int32_t> tileFrames;  // tileCount × framesPerTile
};

// Absent entries are empty slots. Records are 64 bytes, then the tile frames.
void WriteBackgroundChunkContent(ImageWriter& writer,
                                 const std::vector<std::optional<BackgroundDescription>>& backgrounds);
ChunkDescription BackgroundChunk(std::vector<std::optional<BackgroundDescription>> backgrounds);

}  // namespace datawriter
