// draw_cloud_night(sprite, frame, x, y): a night cloud band, eleven copies
// around x, while a night cloud controller exists.
#include "game/lang/Game.h"
#include "game/scripts/CloudBand.h"

GAME_SCRIPT(draw_cloud_night) {
  if (!instance_exists(ob_cloudcontrol_night)) return 0;
  DrawCloudBand(self, argument, -5, 5, [] { return Value(ob_cloudcontrol_night[v::cW]); });
  return 0;
}
