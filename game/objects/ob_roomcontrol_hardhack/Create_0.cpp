// ob_roomcontrol_hardhack, Create: three hack points over the desert against
// seven kinds of enemy.
#include "game/objects/HackPoints.h"
#include "game/objects/MissionControl.h"

namespace {
using namespace game;
using mission::HackPoint;
constexpr HackPoint kPoints[] = {{0.25, 535, 0, 8, 18, 400}, {0.75, 553, 1, 8, 18, 400}, {0.5, 800, 2, 18, 20, 250}};
const mission::SpawnRules kSpawns = {
    {{ob_enemy0, 5}, {ob_enemy1, 4}, {ob_enemy2, 1}, {ob_enemy3, 1}, {ob_enemy4, 5}, {ob_enemy5, 2}, {ob_enemy7, 1}},
    8,
    13,
    999999,
    45,
    70};
}  // namespace

GAME_EVENT(ob_roomcontrol_hardhack, Create, 0) {
  roomcontrol_initialize();
  line(2);
  roomcontrol_desert_m7(1);
  line(3);
  mission::PlayTrack(8, 2);
  line(5);
  mission::CreateObjective("hack", 3);
  line(9);
  for (const HackPoint& point : kPoints) mission::PlaceHackPoint(self, point);
  line(30);
  mission::WriteSpawnRules(kSpawns);
  line(51);
  instance_create(0, 0, ob_enemy_spawner);
}
