// ob_roomcontrol_veryhard, Create: fire and flames, sixty kills over the
// desert against eight kinds of enemy; the spawner sends one fewer than the
// goal.
#include "game/objects/MissionControl.h"

namespace {
using namespace game;
mission::SpawnRules Spawns(const Value& spawnMax) {
  return {{{ob_enemy0, 6},
           {ob_enemy1, 6},
           {ob_enemy2, 2},
           {ob_enemy3, 2},
           {ob_enemy4, 5},
           {ob_enemy5, 2},
           {ob_enemy7, 3},
           {ob_swarm_controller, 1}},
          4,
          12,
          spawnMax.Real(),
          30,
          60};
}
}  // namespace

GAME_EVENT(ob_roomcontrol_veryhard, Create, 0) {
  roomcontrol_initialize();
  line(2);
  roomcontrol_desert_m7(1);
  line(3);
  mission::PlayTrack(6, 3);
  line(5);
  mission::CreateObjective("destroy", 60);
  line(9);
  if (mission::EnteredFromAnotherRoom(self)) {
    sc_run_ingame_dialogue("Dialogue/Ingame/fire_and_flames_in_mission_start.csv", 0, -1);
  }
  line(11);
  self[v::triggered_end_dialogue] = 0;
  line(12);
  mission::WriteSpawnRules(Spawns(global[v::objective_goal] - 1));
  line(31);
  instance_create(0, 0, ob_enemy_spawner);
}
