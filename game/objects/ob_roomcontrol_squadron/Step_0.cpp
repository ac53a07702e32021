// ob_roomcontrol_squadron, Step: a lone boat comes on the 300th step without
// one, then 400 steps after each boat is gone.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_squadron, Step, 0) {
  roomcontrol_step();
  line(2);
  if (instance_exists(ob_enemy_boat)) {
    self[v::boat_spawn_timer] = 400;
  } else {
    self[v::boat_spawn_timer] -= 1;
  }
  line(6);
  if (self[v::boat_spawn_timer] <= 0) instance_create(0, 0, ob_enemy_boat);
}
