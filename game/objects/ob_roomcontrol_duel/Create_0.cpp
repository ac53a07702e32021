// ob_roomcontrol_duel, Create: a kill race against the rival jet over as many
// enemies as the goal; the win waits longer than usual.
#include "game/objects/MissionControl.h"

namespace {
using namespace game;
mission::SpawnRules Spawns(const Value& supply) {
  return {{{ob_enemy0, 3}, {ob_enemy1, 3}, {ob_enemy2, 1}, {ob_enemy3, 1}, {ob_enemy4, 6}},
          4,
          10,
          supply.Real(),
          80,
          180};
}
}  // namespace

GAME_EVENT(ob_roomcontrol_duel, Create, 0) {
  roomcontrol_initialize();
  roomcontrol_valley_m7(1);
  line(3);
  mission::PlayTrack(3, 5);
  mission::CreateObjective("rivalduel", 39);
  ob_objective[v::winTimer] = 200;
  line(10);
  if (mission::EnteredFromAnotherRoom(self)) {
    sc_run_ingame_dialogue("Dialogue/Ingame/duel_in_mission_start.csv", 0, -1);
  }
  line(13);
  mission::WriteSpawnRules(Spawns(global[v::objective_goal]));
  line(28);
  instance_create(0, 0, ob_enemy_spawner);
}
