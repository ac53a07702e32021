// The armour-piercing shell: it pierces what it touches, sixteen times at
// most, and ends in a full blast.
#include "game/objects/PlayerRockets.h"

GAME_EVENT(ob_player_rocket_AP, Create, 0) {
  self[v::should_explode] = 1;
  self[v::number] = 0;
  self[v::bounce_counter] = 0;
  self[v::dmg] = 5;
  self[v::firsthit_damage] = 15;
  self[v::firsthit] = 1;
  self[v::aoe] = 100;
  line(2); self[v::target] = noone;
  self[v::offx] = 0;
  self[v::offy] = 0;
  rockets::ChooseNearestTarget(self, false);
  line(3); self[v::target_x] = 0;
  self[v::target_y] = 0;
  self[v::image_speed] = 0;
  self[v::angle_mod] = 1;
  self[v::am] = 0;
  line(4); self[v::spd] = 9;
  self[v::spd_max] = 10;
  self[v::spd_plus] = 0.25;
  self[v::speed_growth_rate] = 0.02;
  line(5); self[v::hit_timer] = 0;
  self[v::hit_timer_default] = 16;
  line(6); self[v::alarm][0] = 320;
  self[v::ale] = 0;
  line(7); weapons::StartEngine(self);
  line(8); self[v::owner] = 0;
  line(9); weapons::MakeStealthNoise(10);
}
