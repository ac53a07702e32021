// The cutting trail of a dash; the jet sets its heading.
#include "game/objects/PlayerWeapons.h"

GAME_EVENT(ob_player_dash_trail, Create, 0) {
  self[v::damage_source] = "dash";
  line(2); self[v::image_speed] = 0.25;
  line(3); self[v::dmg] = 60;
  line(4); self[v::alarm][0] = 2;
  line(5); self[v::mask_index] = 346;
  line(6); self[v::cutdamage] = 1;
  line(7); self[v::deal_damage_type] = "dash";
  line(8); weapons::MakeStealthNoise(15);
  line(9); self[v::owner] = 0;
  line(10); self[v::hit_id] = noone;
  line(11); self[v::returned_gauge] = 0;
}
