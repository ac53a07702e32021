#include "runtime/Room/TileMapDrawSeam.h"

#include "runtime/Support/Console.h"

namespace {

void LogOnce() {
  static bool logged = false;
  if (logged) return;
  logged = true;
  DebugConsole->Output("Tile drawing is not built yet: tiles and tile maps draw nothing\n");
}

}  // namespace

void TileMap_DrawTile(int32_t, uint32_t, int32_t, float, float, float) { LogOnce(); }

void TileMap_Draw(const CLayerTilemapElement&, float, float, float) { LogOnce(); }
