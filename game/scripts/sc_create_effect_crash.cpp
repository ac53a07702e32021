// Stand-in until the Shared game library (second half) issue lands: sc_create_effect_crash throws one debris piece with the caller's launch values.
#include "game/lang/Game.h"

GAME_SCRIPT(sc_create_effect_crash) {
  self[v::eff] = instance_create(argument[0], argument[1], ob_effect_crash);
  Value piece = self[v::eff];
  piece[v::papa] = argument[2];
  piece[v::sprite_index] = argument[3];
  piece[v::image_speed] = argument[4];
  piece[v::image_index] = argument[5];
  piece[v::particle_type] = argument[6];
  piece[v::gr] = argument[7];
  piece[v::dir] = argument[8];
  piece[v::spd] = argument[9];
  piece[v::angle_speed] = argument[10];
  piece[v::dir_mod] = argument[11];
  piece[v::spd_mod] = argument[12];
  piece[v::destroy_timer] = argument[13];
  piece[v::destroy_after_timer] = argument[14];
  piece[v::destroy_at_ground] = argument[15];
  return self[v::eff];
}
