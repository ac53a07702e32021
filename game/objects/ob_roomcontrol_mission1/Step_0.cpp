// ob_roomcontrol_mission1, Step: the spawner comes once, with the first
// hacked point (at once in new game plus).
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_mission1, Step, 0) {
  if ((global[v::objective_progress] >= 1 || global[v::newgameplus]) && !self[v::spawner_created]) {
    instance_create(0, 0, ob_enemy_spawner);
    self[v::spawner_created] = 1;
  }
  line(5);
  roomcontrol_step();
}
