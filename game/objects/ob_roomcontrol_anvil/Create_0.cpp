// ob_roomcontrol_anvil, Create: three hunt platforms on the back shore, sent
// by the Step one at a time.
#include "game/objects/MissionControl.h"

namespace {
using namespace game;
const mission::SpawnRules kSpawns = {{{ob_enemy0, 7},
                                      {ob_enemy1, 3},
                                      {ob_enemy2, 1},
                                      {ob_enemy6, 2},
                                      {ob_enemy4, 4},
                                      {ob_enemy5, 2},
                                      {ob_enemy_hacker, 1},
                                      {ob_swarm_controller, 1}},
                                     2,
                                     13,
                                     9999999999,
                                     90,
                                     190};
}  // namespace

GAME_EVENT(ob_roomcontrol_anvil, Create, 0) {
  roomcontrol_initialize();
  line(2);
  mission::PlayTrack(5, 3);
  line(4);
  roomcontrol_backshore(1);
  line(5);
  mission::CreateObjective("huntplatform", 3);
  line(9);
  mission::WriteSpawnRules(kSpawns);
  // The endless supply is kept as the integer it is, beyond 32 bits.
  global[v::spawn_max] = int64_t{9999999999};
  line(30);
  instance_create(0, 0, ob_enemy_spawner);
  line(31);
  self[v::ship_spawn_delay] = 160;
  self[v::ship_spawn_delay_default] = 1200;
}
