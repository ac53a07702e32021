// ob_roomcontrol_spaceelevator, Create: a three-minute score attack beside
// the space lift against nine kinds of enemy; new game plus plays another
// track and asks for more points.
#include "game/objects/MissionControl.h"

namespace {
using namespace game;
const mission::SpawnRules kSpawns = {{{ob_enemy0, 7},
                                      {ob_enemy1, 7},
                                      {ob_enemy2, 2},
                                      {ob_enemy3, 2},
                                      {ob_enemy4, 5},
                                      {ob_enemy5, 2},
                                      {ob_enemy6, 2},
                                      {ob_enemy7, 3},
                                      {ob_enemy_hacker, 1}},
                                     4,
                                     14,
                                     9999999,
                                     35,
                                     60};
}  // namespace

GAME_EVENT(ob_roomcontrol_spaceelevator, Create, 0) {
  roomcontrol_initialize();
  line(2);
  roomcontrol_spacelift(1);
  line(3);
  mission::PlayTrack(global[v::newgameplus] ? 5 : 8, 3);
  line(8);
  mission::CreateObjective("scoreattack", 1);
  line(12);
  mission::StateScoreAttack(self, 10800, global[v::newgameplus] ? 120000 : 100000);
  line(17);
  mission::WriteSpawnRules(kSpawns);
  line(38);
  instance_create(0, 0, ob_enemy_spawner);
}
