// sc_loadout_camer_update(): the hangar camera circles the jet at 370
// pixels, a full turn every 18 seconds, or stands at -50 degrees when the
// setting stops it; its target sways around (0, 0, 50).
#include "game/lang/Game.h"
#include "game/scripts/SceneCamera.h"

GAME_SCRIPT(sc_loadout_camer_update) {
  const Value height = ob_loadoutcamera[v::cameraheight];
  line(2); Value angle = -(self[v::current_time] / 50) * (1 - global[v::disable_loadout_rotation]);
  line(3); if (global[v::disable_loadout_rotation] >= 1) angle = -50;
  line(4); LookAt(self, lengthdir_x(370, angle), lengthdir_y(370, angle), height, ob_loadoutcamera[v::shift_x],
                  ob_loadoutcamera[v::shift_y], 50);
  return 0;
}
