// The backblast's hit box along the afterburner flame; the jet sets its
// damage by its speed. No mask for the first step, the blast's from then.
#include "game/lang/Game.h"

GAME_EVENT(ob_player_megablasthitbox, Create, 0) {
  self[v::damage_source] = "backblast";
  self[v::h] = 1;
  self[v::damage_avalable] = 1;
  self[v::alarm][0] = 3;
  self[v::dmg] = 45;
  line(2); self[v::direction] = ob_player[v::afterburn_angle];
  self[v::image_angle] = ob_player[v::afterburn_angle];
  line(3); self[v::cutdamage] = 0;
  self[v::mask_index] = 1277;
  self[v::alarm][1] = 1;
  self[v::regular_damage] = self[v::dmg];
  self[v::deal_damage_type] = "backblast";
  self[v::owner] = 0;
}
