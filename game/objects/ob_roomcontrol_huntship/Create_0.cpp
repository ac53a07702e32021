// ob_roomcontrol_huntship, Create: four boats to sink over the ocean; the
// spawner sends no jet before the first is sunk, and the first boat comes
// 160 steps in.
#include "game/objects/MissionControl.h"

namespace {
using namespace game;
const mission::SpawnRules kSpawns = {
    {{ob_enemy0, 3}, {ob_enemy1, 2}, {ob_enemy2, 1}, {ob_enemy3, 1}, {ob_enemy6, 1}}, 0, 8, 999999, 80, 200};
}  // namespace

GAME_EVENT(ob_roomcontrol_huntship, Create, 0) {
  roomcontrol_initialize();
  roomcontrol_ocean(1);
  line(3);
  mission::PlayTrack(2, 3);
  mission::CreateObjective("huntship", 4);
  line(9);
  mission::WriteSpawnRules(kSpawns);
  line(26);
  self[v::in] = instance_create(0, 0, ob_enemy_spawner);
  self[v::in][v::no_spawns] = 1;
  line(28);
  self[v::ship_spawn_delay] = 160;
  self[v::ship_spawn_delay_default] = 1200;
}
