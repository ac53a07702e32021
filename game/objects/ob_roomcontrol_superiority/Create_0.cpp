// ob_roomcontrol_superiority, Create: hold the air space over the desert
// against nine kinds of enemy, the same in new game plus.
#include "game/objects/MissionControl.h"

namespace {
using namespace game;
const mission::SpawnRules kSpawns = {{{ob_enemy0, 3},
                                      {ob_enemy1, 2},
                                      {ob_enemy2, 1},
                                      {ob_enemy3, 1},
                                      {ob_enemy4, 8},
                                      {ob_enemy5, 4},
                                      {ob_enemy6, 1},
                                      {ob_enemy7, 2},
                                      {ob_enemy_hacker, 1}},
                                     2,
                                     11,
                                     99999,
                                     80,
                                     140};
}  // namespace

GAME_EVENT(ob_roomcontrol_superiority, Create, 0) {
  roomcontrol_initialize();
  line(2);
  roomcontrol_desert_m7(1);
  line(3);
  mission::PlayTrack(6, 2);
  line(5);
  mission::CreateObjective("domination", 7560);
  line(9);
  mission::WriteSpawnRules(kSpawns);
  line(34);
  instance_create(0, 0, ob_enemy_spawner);
}
