// The laser beam; the jet sets its level and damage right after.
#include "game/objects/ob_player_beam/BeamPlacement.h"

GAME_EVENT(ob_player_beam, Create, 0) {
  self[v::damage_source] = "beam";
  line(2); self[v::image_yscale] = 1;
  line(3); self[v::lvl] = 1;
  line(4); self[v::h] = 1;
  line(5); self[v::damage_avalable] = 1;
  line(6); self[v::alarm][0] = self[v::lvl] + 4;
  line(7); self[v::dmg] = 150 * self[v::lvl];
  line(8); self[v::damage_reduction] = 1.5;
  line(9); self[v::cutdamage] = 0;
  line(10); self[v::alarm][1] = 1;
  line(11); self[v::deal_damage_type] = "beam";
  line(12); beam::AlignWithJet(self);
  line(13); weapons::MakeStealthNoise(25);
  line(14); self[v::owner] = 0;
}
