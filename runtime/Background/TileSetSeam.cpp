#include "runtime/Background/TileSetSeam.h"

#include <map>

#include "runtime/Support/Console.h"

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
  static bool logged = false;
  if (!logged) {
    logged = true;
    DebugConsole->Output("Tile sets are not built yet: no background is a tile set\n");
  }
  return false;
}

void TileSet_SetForTesting(int32_t backgroundIndex, const TileSetInfo& info) {
  if (info.tileCount == 0) TestTileSets().erase(backgroundIndex);
  else TestTileSets()[backgroundIndex] = info;
}
