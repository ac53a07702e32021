// ob_wb_shader_back, Step: keeps empty the particle systems that would spoil
// the screen: the weapons' and thrust's while it shows, the ground pixels'
// while it does not.
#include "game/lang/Game.h"

GAME_EVENT(ob_wb_shader_back, Step, 0) {
  if (round(global[v::white_black_screen]) > -1) {
    for (Slot system : {v::ps_armfire_hmg, v::ps_armfire_track_back, v::ps_armfire_track, v::ps_armfire_cannon,
                        v::ps_thrusteff}) {
      part_particles_clear(global[system]);
    }
  } else {
    line(8); part_particles_clear(global[v::ps_grpixelef]);
  }
}
