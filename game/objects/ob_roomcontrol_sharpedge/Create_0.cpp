// ob_roomcontrol_sharpedge, Create: a destroy mission on the back shore;
// forty-five spawned enemies and two ground tanks count towards the goal.
#include "game/objects/MissionControl.h"

namespace {
using namespace game;
const mission::SpawnRules kSpawns = {{{ob_enemy0, 3},
                                      {ob_enemy1, 3},
                                      {ob_enemy2, 1},
                                      {ob_enemy3, 1},
                                      {ob_enemy4, 4},
                                      {ob_enemy5, 2},
                                      {ob_enemy6, 2},
                                      {ob_enemy_hacker, 1},
                                      {ob_swarm_controller, 1}},
                                     8,
                                     14,
                                     45,
                                     30,
                                     80};
}  // namespace

GAME_EVENT(ob_roomcontrol_sharpedge, Create, 0) {
  roomcontrol_initialize();
  line(2);
  roomcontrol_backshore(1);
  line(3);
  mission::PlayTrack(5, 3);
  line(5);
  mission::CreateObjective("destroy", 45);
  line(9);
  if (mission::EnteredFromAnotherRoom(self)) {
    sc_run_ingame_dialogue("Dialogue/Ingame/sharp_edge_in_mission.csv", 0, -1);
  }
  line(12);
  mission::WriteSpawnRules(kSpawns);
  line(35);
  instance_create(0, 0, ob_enemy_spawner);
  // Each tank places itself on the ground in its own creation; the x set
  // here comes after it.
  line(36);
  self[v::tank] = instance_create(0, 0, ob_enemy_tank);
  self[v::tank][v::x] = 1700;
  line(38);
  self[v::tank] = instance_create(1900, 0, ob_enemy_tank);
  self[v::tank][v::x] = 1900;
  line(40);
  global[v::objective_goal] += 3;
}
