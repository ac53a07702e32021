#include "runtime/Background/TileSet.h"

#include <map>

#include "runtime/Background/Background_Main.h"

namespace {

std::map<int32_t, TileSetInfo>& TestTileSets() {
  static std::map<int32_t, TileSetInfo> sets;
  return sets;
}

}  // namespace

bool TileSet_GetInfo(int32_t backgroundIndex, TileSetInfo& info) {
  const auto found = TestTileSets().find(backgroundIndex);
  if (found != TestTileSets().end()) {
    info = found->second;
    return true;
  }
  const CBackground* background = Background_FromIndex(backgroundIndex);
  if (background == nullptr) return false;
  info = TileSetInfo();
  info.tileWidth = background->TileWidth();
  info.tileHeight = background->TileHeight();
  info.borderX = background->OutputBorderX();
  info.borderY = background->OutputBorderY();
  info.columns = background->TileColumns();
  info.framesPerTile = background->FramesPerTile();
  info.tileCount = background->TileCount();
  // The frames lie in the loaded file, in place, 4-byte words.
  info.tileFrames = reinterpret_cast<const int32_t*>(background->TileFrames());
  info.entry = background->GetEntry();
  info.texturePage = background->GetEntry() != nullptr ? -1 : background->GetTexturePage();
  return true;
}

void TileSet_SetForTesting(int32_t backgroundIndex, const TileSetInfo& info) {
  if (info.tileCount == 0) TestTileSets().erase(backgroundIndex);
  else TestTileSets()[backgroundIndex] = info;
}
