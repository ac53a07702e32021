// ob_roomcontrol_swarms, Create: a three-minute score attack over the valley
// against jets and swarms; with the escort-plane and domination missions both
// won, the shared conversation is queued after it.
#include "game/objects/MissionControl.h"

namespace {
using namespace game;
const mission::SpawnRules kSpawns = {{{ob_enemy0, 6},
                                      {ob_enemy1, 6},
                                      {ob_enemy2, 2},
                                      {ob_enemy3, 2},
                                      {ob_enemy5, 3},
                                      {ob_enemy6, 4},
                                      {ob_swarm_controller, 1}},
                                     4,
                                     8,
                                     999999,
                                     60,
                                     90};
constexpr int kProtectPlaneMission = 25, kDominationMission = 7;
}  // namespace

GAME_EVENT(ob_roomcontrol_swarms, Create, 0) {
  roomcontrol_initialize();
  roomcontrol_valley_m7(1);
  mission::PlayTrack(3, 3);
  mission::CreateObjective("scoreattack", 1);
  line(9);
  mission::StateScoreAttack(self, 10800, global[v::newgameplus] ? 50000 : 30000);
  line(13);
  if (mission::Completed(kProtectPlaneMission) && mission::Completed(kDominationMission)) global[v::dialogue_queue] = 16;
  line(16);
  mission::WriteSpawnRules(kSpawns);
  line(33);
  instance_create(0, 0, ob_enemy_spawner);
}
