// ob_roomcontrol_huntship, Step: the jets come from the first sinking on; the
// delay runs only while no boat is afloat, and each boat is sent when it is
// over: three small ones, then a big one.
#include "game/objects/MissionControl.h"

GAME_EVENT(ob_roomcontrol_huntship, Step, 0) {
  roomcontrol_step();
  line(2);
  mission::CountDownShipDelay(self, ob_enemy_boat);
  line(4);
  if (global[v::objective_progress] > 0) self[v::in][v::no_spawns] = 0;
  line(6);
  if (mission::ShipDue(self)) {
    line(8);
    self[v::boat_spawn] = global[v::objective_progress] <= 2 ? instance_create(0, 0, ob_enemy_boat_small)
                                                             : instance_create(0, 0, ob_enemy_boat_big);
  }
}
