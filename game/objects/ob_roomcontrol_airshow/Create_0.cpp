// ob_roomcontrol_airshow, Create: a score attack against practice jets over
// the capitol city that turns into the aegis finale.
#include "game/objects/MissionControl.h"

namespace {
using namespace game;
const mission::SpawnRules kSpawns = {{{ob_enemy_practice, 1}}, 4, 10, 999999, 30, 60};
}  // namespace

GAME_EVENT(ob_roomcontrol_airshow, Create, 0) {
  roomcontrol_initialize();
  line(2);
  roomcontrol_capitolcity(1);
  line(3);
  mission::PlayTrack(4, 3);
  line(5);
  mission::CreateObjective("scoreattack", 1);
  line(9);
  global[v::scoreattack_timer] = 14400;
  global[v::scoreattack_target] = 2000000;
  line(11);
  global[v::dialogue_queue] = 19;
  line(12);
  self[v::gameover] = 0;
  self[v::shown_dialogue] = 0;
  self[v::mission_done] = 0;
  line(15);
  mission::WriteSpawnRules(kSpawns);
  line(24);
  instance_create(0, 0, ob_enemy_spawner);
}
