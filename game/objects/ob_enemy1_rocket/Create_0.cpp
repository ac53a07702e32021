// ob_enemy1_rocket, Create: the defaults every launcher starts from; the
// launcher sets spd, dmg, aoe, papa and direction right after.
#include "game/lang/Game.h"

GAME_EVENT(ob_enemy1_rocket, Create, 0) {
  self[v::hp] = 3;
  self[v::dead_chance] = 0;
  self[v::dead_chance_max] = 15;
  self[v::dead_trigger] = 0;
  self[v::dead_timer] = 0;
  self[v::dead_timer_max] = 30;
  line(7); self[v::aoe] = 75;
  self[v::dmg] = 10;
  self[v::underwater] = 0;
  self[v::wing_timer] = -1;
  line(11); self[v::hacking] = 0;
  self[v::hacked] = 0;
  self[v::hack_timer_default] = 35;
  self[v::hack_timer] = self[v::hack_timer_default];
  line(15); self[v::spd] = 0;
  self[v::tgt] = ob_player;
  line(17); self[v::target] = instance_exists(self[v::tgt]) ? instance_nearest(self[v::x], self[v::y], self[v::tgt]) : Value(0);
  self[v::target_x] = 0;
  self[v::target_y] = 0;
  line(20); self[v::image_speed] = 0;
  self[v::angle_mod] = 0.2;
  self[v::am] = 0;
  self[v::spd_max] = 10;
  self[v::spd_plus] = 0.25;
  self[v::spd_plus_add] = 0.1;
  self[v::aws] = 0;
  self[v::angle_wiggle] = random_range(-1, 1);
  self[v::angle_wiggle_max] = 1;
  self[v::dead_by_player] = 0;
  line(30); self[v::alarm][0] = irandom_range(300, 340);
  line(31); self[v::dt_z] = 1;
  self[v::marker] = instance_create(self[v::x], self[v::y], ob_marker_rocket);
  Of(self[v::marker])[v::papa] = self[v::id];
  self[v::ddf] = 1;
  self[v::speed_lock] = 1;
  self[v::speed_lock_init] = 1;
  line(37); if (global[v::debug_collectstats] == 1) {
    self[v::onscreen_timer] = 0;
    self[v::shot_type] = "rocket::::";
    self[v::debug_lockevade] = 0;
  }
  line(42); self[v::alarm][2] = 1;
}
