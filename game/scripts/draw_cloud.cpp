// draw_cloud(sprite, frame, x, y): a day cloud band, two copies around x,
// while a day cloud controller exists.
#include "game/lang/Game.h"
#include "game/scripts/CloudBand.h"

GAME_SCRIPT(draw_cloud) {
  if (!instance_exists(ob_cloudcontrol)) return 0;
  DrawCloudBand(self, argument, 0, 1, [] { return Value(ob_cloudcontrol[v::cW]); });
  return 0;
}
