// sc_create_effect_crash(x, y, papa, sprite, image speed, frame, trail kind,
// gravity, direction, speed, rotation, direction change, speed change,
// life, destroy after life, destroy at ground): throws one piece of
// wreckage, an ob_effect_crash carrying the caller's look and motion; its id
// stays in the caller's eff. The values go over unchanged, after the
// wreck's own Create has given its defaults.
#include "game/lang/Game.h"

GAME_SCRIPT(sc_create_effect_crash) {
  self[v::eff] = instance_create(argument[0], argument[1], ob_effect_crash);
  line(2); self[v::eff][v::papa] = argument[2];
  line(3); self[v::eff][v::sprite_index] = argument[3];
  line(4); self[v::eff][v::image_speed] = argument[4];
  line(5); self[v::eff][v::image_index] = argument[5];
  line(6); self[v::eff][v::particle_type] = argument[6];
  line(7); self[v::eff][v::gr] = argument[7];
  line(8); self[v::eff][v::dir] = argument[8];
  line(9); self[v::eff][v::spd] = argument[9];
  line(10); self[v::eff][v::angle_speed] = argument[10];
  line(11); self[v::eff][v::dir_mod] = argument[11];
  line(12); self[v::eff][v::spd_mod] = argument[12];
  line(13); self[v::eff][v::destroy_timer] = argument[13];
  line(14); self[v::eff][v::destroy_after_timer] = argument[14];
  line(15); self[v::eff][v::destroy_at_ground] = argument[15];
  return 0;
}
