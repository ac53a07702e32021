// ob_roomcontrol_squadron, Create: three hack points over the ocean, each
// with an objective object of its own, hacked from the left one to the
// large one in the middle.
#include "game/objects/HackPoints.h"
#include "game/objects/MissionControl.h"

namespace {
using namespace game;
using mission::HackPoint;
constexpr HackPoint kPoints[] = {{0.5, 735, 2, 36, 36, 550}, {0.8, 535, 1, 20, 20, 350}, {0.3, 535, 0, 20, 20, 350}};
const mission::SpawnRules kSpawns = {
    {{ob_enemy0, 3}, {ob_enemy1, 2}, {ob_enemy6, 3}, {ob_enemy3, 1}}, 8, 12, 999999, 80, 180};
}  // namespace

GAME_EVENT(ob_roomcontrol_squadron, Create, 0) {
  roomcontrol_initialize();
  line(2);
  mission::PlayTrack(2, 3);
  line(4);
  roomcontrol_ocean(1);
  line(5);
  mission::StateObjective("hack", 3);
  line(8);
  for (const HackPoint& point : kPoints) {
    instance_create(0, 0, ob_objective);
    mission::PlaceHackPoint(self, point);
  }
  line(29);
  mission::WriteSpawnRules(kSpawns);
  line(44);
  instance_create(0, 0, ob_enemy_spawner);
  line(45);
  self[v::boat_spawn_timer] = 300;
}
