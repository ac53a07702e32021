// ob_ground, Create: the biome is known only a step later.
#include "game/lang/Game.h"

GAME_EVENT(ob_ground, Create, 0) {
  self[v::player_crash_waves] = 1;
  self[v::groundtype] = 561;
  self[v::alarm][0] = 1;
  // The surface's collision shape: its mask stretched along the room from
  // where the ground stands and a sea's depth below the line.
  if (sprite_exists(self[v::sprite_index])) {
    self[v::image_xscale] = (self[v::room_width] + 1200) / sprite_get_width(self[v::sprite_index]);
    self[v::image_yscale] = 1000 / sprite_get_height(self[v::sprite_index]);
  }
}
