// A gun drone released where an enemy died: it coasts to a stop, shoots the
// nearest enemy in range for about ten seconds and explodes. It also carries
// the flying wingman's fields, which nothing reads from a drone.
#include "game/objects/PlayerWeapons.h"

GAME_EVENT(ob_player_drone, Create, 0) {
  self[v::aiSkillLevel] = 0;
  self[v::link_timer] = 0;
  self[v::owner] = 0;
  self[v::image_index] = irandom_range(0, 8);
  self[v::depth] = -70;
  self[v::should_explode] = 1;
  self[v::alt_behaviour] = 0;
  self[v::burn_index] = 0;
  line(2); self[v::target] = ob_player[v::id];
  if (instance_exists(ob_enemy_papa)) self[v::target] = instance_nearest(self[v::x], self[v::y], ob_enemy_papa);
  line(3); self[v::target_ymod] = 0;
  self[v::target_x] = 0;
  self[v::target_y] = 0;
  self[v::alarm][4] = 1;
  self[v::target_rand] = 0;
  self[v::forced_engage] = 1;
  self[v::target_x_rand] = irandom_range(100, self[v::room_width] - 100);
  self[v::target_y_rand] = irandom_range(200, self[v::room_height] - 575);
  self[v::spd] = random_range(5, 6);
  self[v::spd_max] = self[v::spd] * 2;
  self[v::image_speed] = 0.1;
  self[v::shot_muzzle] = 0;
  self[v::alarm][7] = 0;
  self[v::rool_cooldown] = 0;
  self[v::gravity] = 0;
  self[v::roll_mod] = 0;
  self[v::doroll] = 0;
  self[v::evade_roll_enabled] = 0;
  self[v::evade_roll_chance] = 0;
  self[v::alarm][7] = 60;
  line(4); self[v::angle_mod_default] = 0.2;
  self[v::angle_mod] = self[v::angle_mod_default];
  self[v::angle_mod_freefall] = 0.4;
  self[v::angle_ground_mod] = 0;
  self[v::afterburn_boost] = 0;
  self[v::freefall] = 0;
  line(5); self[v::hp_start] = 30;
  self[v::hp] = self[v::hp_start];
  self[v::dead] = 0;
  self[v::hit] = 0;
  self[v::range] = 350;
  self[v::draw_range] = 0;
  self[v::circle_alpha] = 1;
  self[v::damage] = 8;
  self[v::ammo] = 3;
  self[v::alarm][3] = 180;
  line(6); self[v::speed] = 8;
  self[v::direction] = 0;
  self[v::image_angle] = choose(0, 90, 270);
  line(7); self[v::crash_index] = random(100) < 55 ? Value(1) : Value(0);
  self[v::sprite_crash0] = 232;
  self[v::sprite_crash1] = self[v::sprite_index];
  line(8); self[v::open_fire] = 0;
  self[v::reload] = 0;
  self[v::reload_time] = 50;
  self[v::snd_thrust] = 93;
  self[v::snd_explosion] = choose(global[v::so_explosion00], global[v::so_explosion01], global[v::so_explosion02],
                                  global[v::so_explosion03], global[v::so_explosion05]);
  line(9); self[v::sndem_thrust] = audio_emitter_create();
  audio_emitter_velocity(self[v::sndem_thrust], -25, -25, 0);
  audio_emitter_falloff(self[v::sndem_thrust], 25, 200, 1);
  self[v::i] = 0;
  line(10); self[v::afterburn_img] = random(10);
  self[v::afterburn_angle] = self[v::image_angle];
  self[v::score_kill_bonus] = 0;
  self[v::rockets_cooldown] = irandom_range(200, 400);
  self[v::rockets_cooldown_default] = 250;
  line(11); self[v::alarm][1] = 600 + irandom_range(0, 10);
  self[v::default_lifetime] = self[v::alarm][1];
  self[v::alarm][4] = 2;
  line(12); self[v::distance] = 0;
  self[v::angle] = 0;
  self[v::pos_x] = self[v::x];
  self[v::pos_y] = self[v::y];
}
