// One lightning bolt; create_lightning pairs it (primary and secondary) and
// a striking primary chains the next pair from its target.
#include "game/lang/Game.h"

GAME_EVENT(ob_lightning, Create, 0) {
  self[v::dmg] = 10 * global[v::alt_weapon_damage];
  self[v::dmg_spread] = 5 * global[v::alt_weapon_damage];
  self[v::spread_times] = 3;
  self[v::spread_num] = -1;
  self[v::spread_id][0] = noone;
  self[v::damage_source] = "bullet";
  self[v::deal_damage_type] = "nothing";
  self[v::cutdamage] = 0;
  self[v::owner] = 0;
  self[v::primary] = 0;
  self[v::secondary_id] = noone;
  self[v::start_id] = noone;
  self[v::target] = noone;
  self[v::search_angle] = 0;
  line(2); self[v::target_finder] = 1;
  self[v::target_finder_frames] = 3;
  self[v::target_finder_increment] = 100;
  self[v::target_max_dist] = 400;
  self[v::target_max_dir] = 70;
  line(3); self[v::has_hit] = 0;
  self[v::shot_hit] = 0;
  self[v::first_hit] = 0;
  line(4); self[v::lightning_pulse] = 0;
  self[v::trail_len] = 0.5;
  self[v::pulse_width] = 0.3;
  self[v::pulse_amplitude] = 12;
  self[v::min_width] = 2;
  self[v::max_add_width] = 4;
  self[v::shuffle_amount] = 60;
  self[v::shuffle_dir_amount] = 40;
  self[v::lightning_t] = 0;
  self[v::lightning_spd] = 1;
  self[v::lightning_alpha] = 0;
  self[v::lightning_points] = 6;
  self[v::noise_iterations] = 6;
  self[v::tex] = sprite_get_texture(39, 0);
  line(5); self[v::add_angle] = global[v::alt_weapon_angle];
  self[v::start_angle] = irandom(360);
  self[v::default_shot_len] = 100;
  self[v::player_offset] = 16;
  self[v::lightning_orig_x] = self[v::x];
  self[v::lightning_orig_y] = self[v::y];
  self[v::lightning_orig_xoff] = 0;
  self[v::lightning_orig_yoff] = 0;
  self[v::lightning_targ_x] = self[v::lightning_orig_x];
  self[v::lightning_targ_y] = self[v::lightning_orig_y];
  self[v::lightning_targ_xoff] = 0;
  self[v::lightning_targ_yoff] = 0;
  line(6); self[v::bg_effect_alpha] = 0.3;
  self[v::bg_effect_col] = make_colour_rgb(60, 30, 250);
  self[v::bg_effect_width] = 1;
  line(7); event_user(0);
}
