// One shield drone of the armour: it circles the jet on the ring the jet
// drives, reflects enemy bullets and ends in a blast. The jet sets its place
// on the ring, its lifetime and its form.
#include "game/lang/Game.h"

GAME_EVENT(ob_player_armor, Create, 0) {
  self[v::pos_x] = ob_player[v::x];
  self[v::pos_y] = ob_player[v::y];
  self[v::distance] = 0;
  self[v::angle] = 0;
  self[v::add_ang] = 0;
  self[v::add_ang_target] = 0;
  self[v::alarm][1] = 120;
  self[v::owner] = 0;
  self[v::damage] = 80;
  self[v::hp] = 1;
  self[v::alt_behaviour] = 0;
  self[v::initial_blast] = 1;
  self[v::reflected] = 0;
  self[v::reflect_cooldown] = 0;
}
