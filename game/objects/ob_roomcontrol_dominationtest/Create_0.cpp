// ob_roomcontrol_dominationtest, Create: hold the air space over the valley;
// with the escort-plane and swarm-hunt missions both won, the shared
// conversation is queued after it.
#include "game/objects/MissionControl.h"

namespace {
using namespace game;
const mission::SpawnRules kSpawns = {
    {{ob_enemy0, 4}, {ob_enemy1, 3}, {ob_enemy2, 1}, {ob_enemy3, 1}, {ob_enemy5, 1}}, 4, 16, 99999, 80, 170};
constexpr int kProtectPlaneMission = 25, kSwarmHuntMission = 22;
}  // namespace

GAME_EVENT(ob_roomcontrol_dominationtest, Create, 0) {
  roomcontrol_initialize();
  line(2);
  roomcontrol_valley_m7(1);
  line(3);
  mission::PlayTrack(3, 3);
  line(5);
  mission::CreateObjective("domination", 6480);
  line(9);
  if (mission::Completed(kProtectPlaneMission) && mission::Completed(kSwarmHuntMission)) {
    global[v::dialogue_queue] = 16;
  }
  line(12);
  mission::WriteSpawnRules(kSpawns);
  line(29);
  instance_create(0, 0, ob_enemy_spawner);
  line(30);
  mission::NewGamePlusSpawnPace(70, 130);
}
