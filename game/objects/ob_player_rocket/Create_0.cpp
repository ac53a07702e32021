#include "game/objects/PlayerWeapons.h"

GAME_EVENT(ob_player_rocket, Create, 0) {
  self[v::should_explode] = 1;
  // Every creator sets the heading; without a jet it starts at 0.
  line(2); if (weapons::PlayerPresent()) self[v::direction] = ob_player[v::image_angle];
  line(3); self[v::number] = 0;
  self[v::damage_type] = "guided";
  self[v::search_cone] = 30;
  self[v::search_range] = 1300;
  line(4); self[v::dmg] = global[v::pl_weapon][self[v::number]][1];
  self[v::aoe] = global[v::pl_weapon][self[v::number]][5];
  if (instance_exists(ob_infinitegamecontroller)) self[v::aoe] *= ob_infinitegamecontroller[v::blast_radius];
  line(5); self[v::hacking] = 0;
  self[v::hacked] = 0;
  self[v::hack_timer_default] = 35;
  if (global[v::hack_module] == 1) self[v::hack_timer_default] = 160;
  self[v::hack_timer] = self[v::hack_timer_default];
  line(6); self[v::aoe_type] = ob_player_weapon_aoe_radius.number;
  self[v::target] = noone;
  self[v::offx] = 0;
  self[v::offy] = 0;
  line(7); self[v::cone_x1] = self[v::x] + lengthdir_x(self[v::search_range], self[v::direction] - self[v::search_cone]);
  self[v::cone_y1] = self[v::y] + lengthdir_y(self[v::search_range], self[v::direction] - self[v::search_cone]);
  self[v::cone_x2] = self[v::x] + lengthdir_x(self[v::search_range], self[v::direction] + self[v::search_cone]);
  self[v::cone_y2] = self[v::y] + lengthdir_y(self[v::search_range], self[v::direction] + self[v::search_cone]);
  line(8); self[v::target_x] = 0;
  self[v::target_y] = 0;
  self[v::image_speed] = 0;
  self[v::angle_mod] = 1;
  self[v::am] = 0;
  self[v::spd] = 0;
  self[v::spd_max] = 10;
  self[v::spd_plus] = 0.25;
  self[v::aws] = 0;
  self[v::angle_wiggle] = irandom_range(-4, 4);
  self[v::alarm][0] = 320;
  line(9); self[v::snd_thrust] = 93;
  self[v::sndem_thrust] = audio_emitter_create();
  audio_emitter_velocity(self[v::sndem_thrust], -25, -25, 0);
  audio_emitter_falloff(self[v::sndem_thrust], 25, 200, 1);
  self[v::soundi] = 0;
  audio_play_sound_on(self[v::sndem_thrust], 87, false, 1);
  line(10); self[v::owner] = 0;
  line(11); weapons::MakeStealthNoise(15);
  line(12); self[v::hack_retarget] = 0;
}
