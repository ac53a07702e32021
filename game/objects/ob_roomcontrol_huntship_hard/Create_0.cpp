// ob_roomcontrol_huntship_hard, Create: five boats to sink off the far space
// lift, the last two as a pair; radio calls at the start and the end.
#include "game/objects/MissionControl.h"

namespace {
using namespace game;
const mission::SpawnRules kSpawns = {{{ob_enemy0, 2},
                                      {ob_enemy1, 3},
                                      {ob_enemy2, 1},
                                      {ob_enemy3, 1},
                                      {ob_enemy4, 6},
                                      {ob_enemy5, 4},
                                      {ob_enemy6, 2},
                                      {ob_enemy7, 2},
                                      {ob_enemy_hacker, 1},
                                      {ob_swarm_controller, 1}},
                                     4,
                                     12,
                                     999999,
                                     30,
                                     90};
}  // namespace

GAME_EVENT(ob_roomcontrol_huntship_hard, Create, 0) {
  roomcontrol_initialize();
  roomcontrol_spacelift_far(1);
  line(3);
  mission::PlayTrack(global[v::newgameplus] ? 4 : 8, 3);
  mission::CreateObjective("huntship", 5);
  line(12);
  if (mission::EnteredFromAnotherRoom(self)) {
    sc_run_ingame_dialogue("Dialogue/Ingame/ship_hunter_in_mission_start.csv", 0, -1);
  }
  line(15);
  self[v::triggered_end_dialogue] = 0;
  line(16);
  mission::WriteSpawnRules(kSpawns);
  line(41);
  instance_create(0, 0, ob_enemy_spawner);
  line(42);
  self[v::ship_spawn_delay] = 160;
  self[v::ship_spawn_delay_default] = 960;
}
