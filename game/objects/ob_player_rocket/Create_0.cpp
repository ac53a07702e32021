#include "game/objects/PlayerRockets.h"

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
  line(5); rockets::SetUpHackResistance(self);
  line(6); self[v::aoe_type] = ob_player_weapon_aoe_radius.number;
  self[v::target] = noone;
  self[v::offx] = 0;
  self[v::offy] = 0;
  line(7); self[v::cone_x1] = self[v::x] + lengthdir_x(self[v::search_range], self[v::direction] - self[v::search_cone]);
  self[v::cone_y1] = self[v::y] + lengthdir_y(self[v::search_range], self[v::direction] - self[v::search_cone]);
  self[v::cone_x2] = self[v::x] + lengthdir_x(self[v::search_range], self[v::direction] + self[v::search_cone]);
  self[v::cone_y2] = self[v::y] + lengthdir_y(self[v::search_range], self[v::direction] + self[v::search_cone]);
  line(8); rockets::StartFlight(self, 1);
  self[v::alarm][0] = 320;
  line(9); weapons::StartEngine(self);
  line(10); self[v::owner] = 0;
  line(11); weapons::MakeStealthNoise(15);
  line(12); self[v::hack_retarget] = 0;
}
