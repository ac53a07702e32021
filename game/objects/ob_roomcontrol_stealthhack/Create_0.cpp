// ob_roomcontrol_stealthhack, Create: a two-minute score attack on the
// outskirts; on entry from another room the opening call depends on which of
// the two stealth missions is won.
#include "game/objects/MissionControl.h"

namespace {
using namespace game;
const mission::SpawnRules kSpawns = {
    {{ob_enemy0, 6}, {ob_enemy1, 6}, {ob_enemy2, 2}, {ob_enemy3, 2}, {ob_enemy4, 4}, {ob_enemy5, 2}}, 2, 5, 999999,
    120, 300};
constexpr int kStealthMission = 29, kStealthHackMission = 30;

// The first call while neither stealth mission is won, the second once only
// the other one is; none once this one is won.
void StealthHackOpening(Instance& self) {
  if (!mission::EnteredFromAnotherRoom(self)) return;
  if (!mission::Completed(kStealthMission) && !mission::Completed(kStealthHackMission)) {
    sc_run_ingame_dialogue("Dialogue/Ingame/stealth_hack_in_mission_if_first.csv", 0, -1);
  } else if (!mission::Completed(kStealthHackMission)) {
    sc_run_ingame_dialogue("Dialogue/Ingame/stealth_or_stealth_hack_in_mission_2.csv", 0, -1);
  }
}
}  // namespace

GAME_EVENT(ob_roomcontrol_stealthhack, Create, 0) {
  roomcontrol_initialize();
  line(2);
  roomcontrol_outskirts(1);
  line(3);
  mission::PlayTrack(11, 1.5);
  line(5);
  mission::CreateObjective("scoreattack", 1);
  line(9);
  mission::StateScoreAttack(self, 7200, global[v::newgameplus] ? 18000 : 15000);
  line(14);
  StealthHackOpening(self);
  line(22);
  mission::WriteSpawnRules(kSpawns);
  line(39);
  instance_create(0, 0, ob_enemy_spawner);
}
