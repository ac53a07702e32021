// ob_roomcontrol_mission1, Create: two hack points over the empty ocean, the
// radio call on every entry; the spawner waits in the Step until the first
// point is hacked.
#include "game/objects/HackPoints.h"
#include "game/objects/MissionControl.h"

namespace {
using namespace game;
using mission::HackPoint;
constexpr HackPoint kPoints[] = {{0.25, 535, 0, 8, 10, 350}, {0.75, 800, 1, 16, 20, 400}};
const mission::SpawnRules kSpawns = {{{ob_enemy0, 3}, {ob_enemy6, 3}, {ob_enemy1, 1}}, 0, 7, 999999, 60, 120};
}  // namespace

GAME_EVENT(ob_roomcontrol_mission1, Create, 0) {
  roomcontrol_initialize();
  line(2);
  mission::PlayTrack(2, 3);
  line(4);
  roomcontrol_ocean_empty(1);
  line(5);
  sc_run_ingame_dialogue("Dialogue/Ingame/hacking_in_mission.csv", 0, -1);
  line(6);
  mission::CreateObjective("hack", 2);
  line(10);
  for (const HackPoint& point : kPoints) mission::PlaceHackPoint(self, point);
  line(24);
  mission::WriteSpawnRules(kSpawns);
  line(37);
  if (global[v::newgameplus]) {
    global[v::enemy_max_num] = 8;
    global[v::spawn_timer_min] = 50;
    global[v::spawn_timer_max] = 100;
  }
  line(42);
  self[v::spawner_created] = 0;
}
