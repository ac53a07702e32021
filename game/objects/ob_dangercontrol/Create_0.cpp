// ob_dangercontrol, Create: no warning yet; the four radii the enemy rockets
// rate their distance to the jet against.
#include "game/lang/Game.h"

GAME_EVENT(ob_dangercontrol, Create, 0) {
  self[v::last_d_stage] = 0;
  line(2); global[v::danger_stage] = 0;
  line(3); global[v::lock_danger] = 0;
  line(4); self[v::image_xscale] = 9;
  line(5); self[v::image_yscale] = 9;
  line(6); global[v::danger_stage0_radius] = 1500;
  line(7); global[v::danger_stage1_radius] = 1000;
  line(8); global[v::danger_stage2_radius] = 500;
  line(9); global[v::danger_stage3_radius] = 100;
  line(10); global[v::wrongway_stage] = 0;
  line(11); global[v::wrongway_side] = "left";
  line(12); self[v::wrongway_width] = 960;
  line(13); self[v::near_missiles_nubmer] = 0;
  line(14); self[v::existed_last_frame] = 0;
}
