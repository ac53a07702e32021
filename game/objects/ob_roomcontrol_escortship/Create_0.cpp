// ob_roomcontrol_escortship, Create: jets over the city shore at sunset while
// the escort ship the room holds makes its way; the ship moves the objective.
#include "game/objects/MissionControl.h"

namespace {
using namespace game;
const mission::SpawnRules kSpawns = {{{ob_enemy0, 1}, {ob_enemy6, 2}, {ob_enemy1, 2}, {ob_enemy3, 1}}, 4, 12, 9999999,
                                     120, 220};
}  // namespace

GAME_EVENT(ob_roomcontrol_escortship, Create, 0) {
  roomcontrol_initialize();
  roomcontrol_cityshore_sunset(1);
  line(3);
  mission::PlayTrack(1, 3);
  mission::CreateObjective("escortship", 1);
  line(9);
  mission::WriteSpawnRules(kSpawns);
  line(23);
  instance_create(0, 0, ob_enemy_spawner);
}
