// draw_cloud_self(sprite, frame, x, y): a cloud band of four copies around
// x, at the caller's own copy width cW.
#include "game/lang/Game.h"
#include "game/scripts/CloudBand.h"

GAME_SCRIPT(draw_cloud_self) {
  DrawCloudBand(self, argument, -1, 2, [&self] { return Value(self[v::cW]); });
  return 0;
}
