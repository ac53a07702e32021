// ob_enemy0_bullet, Create: the defaults every shooter starts from; the
// shooter sets direction, spd and its pattern's switches right after.
#include "game/lang/Game.h"

GAME_EVENT(ob_enemy0_bullet, Create, 0) {
  self[v::spd] = 0;
  self[v::dmg] = 10;
  self[v::lifetime] = 0;
  line(4); self[v::scale] = 0.2;
  self[v::image_xscale] = 0.5;
  self[v::image_yscale] = 0.3;
  self[v::glow] = 0;
  self[v::gt] = 0;
  line(9); self[v::ghosting] = 0;
  self[v::amount] = global[v::sys_effects] == 2 ? 8 : 4;
  self[v::step] = global[v::sys_effects] == 2 ? 1 : 2;
  self[v::array_step] = self[v::step];
  self[v::alpha_m] = 0.2;
  line(14); for (Value row = 0; row <= self[v::amount]; ++row) {
    for (int column = 0; column < 4; ++column) self[v::draw_array][row][column] = 0;
    self[v::draw_array][row][4] = 1;
  }
  self[v::draw_array][0][0] = self[v::image_index];
  self[v::draw_array][0][1] = self[v::x];
  self[v::draw_array][0][2] = self[v::y];
  self[v::draw_array][0][3] = self[v::direction];
  line(22); self[v::forced_sound] = 1;
  self[v::shot_sound] = 98;
  line(24); self[v::homing] = 0;
  self[v::homing_timer] = 130;
  self[v::homing_timer_default] = 130;
  self[v::homing_spd] = 14;
  self[v::homing_spd_target] = 6;
  line(29); self[v::stop_pause] = 0;
  self[v::stop_pause_first] = 1;
  self[v::stop_pause_max] = 0;
  self[v::stop_pause_reached] = 0;
  self[v::stop_pause_fric] = 0.975;
  self[v::stop_pause_accel] = 0.075;
  line(35); self[v::zigzag] = 0;
  self[v::zigzag_direction] = self[v::direction];
  self[v::zigzag_t] = 0;
  self[v::zigzag_increment] = 2;
  self[v::zigzag_amplitude] = 40;
  self[v::zigzag_shift] = 0;
  line(41); self[v::split] = 0;
  line(42); if (global[v::debug_collectstats] == 1) {
    self[v::onscreen_timer] = 0;
    self[v::shot_type] = "projectile";
    self[v::debug_lockevade] = 0;
  }
}
