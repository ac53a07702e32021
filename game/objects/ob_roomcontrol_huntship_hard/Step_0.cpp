// ob_roomcontrol_huntship_hard, Step: the closing call at the goal; the boat
// delay runs while none is afloat; after the third sinking a pair of
// weakened boats comes, spread apart for a while; past 70 per cent the jets
// come faster and the music rises.
#include "game/objects/MissionControl.h"

namespace {
using namespace game;

void SendPair(Instance& self) {
  self[v::boat_one] = instance_create(0, 0, ob_enemy_boat_big);
  self[v::boat_two] = instance_create(0, 0, ob_enemy_boat_big);
  self[v::boat_one][v::hp] *= 0.6;
  self[v::boat_two][v::hp] *= 0.6;
  self[v::boat_one][v::target_x_off] = -400;
  self[v::boat_two][v::target_x_off] = 400;
  // The boat's alarm 2 draws a new spread: none for 5000 steps.
  self[v::boat_one][v::alarm][2] = 5000;
  self[v::boat_two][v::alarm][2] = 5000;
}
}  // namespace

GAME_EVENT(ob_roomcontrol_huntship_hard, Step, 0) {
  mission::CloseOnGoal(self, "Dialogue/Ingame/ship_hunter_in_mission_end.csv");
  line(7);
  roomcontrol_step();
  line(8);
  mission::CountDownShipDelay(self, ob_enemy_boat);
  line(10);
  if (mission::ShipDue(self)) {
    line(12);
    if (global[v::objective_progress] == 3) {
      SendPair(self);
    } else {
      instance_create(0, 0, ob_enemy_boat_big);
    }
  }
  line(27);
  if (mission::LateSpawnPace(0.7, 30, 80)) global[v::bgm_level] = 4;
}
