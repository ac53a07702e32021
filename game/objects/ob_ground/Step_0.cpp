// ob_ground, Step: spray under a jet skimming the sea, and a rumble of the
// camera the lower and faster the jet flies near any surface.
#include "game/lang/Game.h"

GAME_EVENT(ob_ground, Step, 0) {
  if (!instance_exists(ob_player)) return;
  line(2); const Value distance = distance_to_object(ob_player);
  const Value h = self[v::y] - ob_player[v::y];
  line(4); if (global[v::location] == "ocean" && ob_player[v::dead] == 0 && distance < 200) {
    part_particles_create(global[v::ps_watersplash], ob_player[v::x], self[v::y] + 2, global[v::pt_watersplash], 1);
    part_type_scale(global[v::pt_watersplash], 1, (200 - abs(h)) * 0.01);
  }
  line(8); if (distance < 200 && ob_player[v::dead] == 0 && !global[v::won]) {
    sc_camera_set_shake(round(abs(200 - h) * 0.01) * ob_player[v::speed] * 0.1, 1);
  }
}
