// ob_roomcontrol_stealth, Create: three waves in the outskirts; on entry from another room the opening conversation
// depends on which of the two stealth missions is won.
#include "game/objects/WaveMission.h"

namespace {
using namespace game;
using wave::Wave;
const std::vector<Wave> kWaves = {
    {{{ob_enemy0}, {ob_enemy1}, {ob_enemy6, 2}, {ob_enemy1}}, 0, 0, 0, 360, 2},
    {{{ob_enemy1}, {ob_enemy0}, {ob_enemy3}, {ob_enemy0}, {ob_enemy3}, {ob_enemy0}, {ob_enemy3}}, 0, 20, 60, 120, 2},
    {{{ob_enemy1}, {ob_enemy3}, {ob_enemy4}, {ob_enemy3}, {ob_enemy0, 2}, {ob_enemy3, 2}, {ob_enemy5}, {ob_enemy3}},
     0,
     10,
     30,
     120,
     3},
};

constexpr int kStealthMission = 29, kStealthHackMission = 30;

bool Won(int mission) { return bool(MissionCompletion(mission) >= 2); }

// Only an entry from another room opens with a conversation: the first one
// while neither stealth mission is won, the second once only the hack is.
void StealthOpening(Instance& self) {
  if (global[v::last_room] == self[v::room]) return;
  if (!Won(kStealthMission) && !Won(kStealthHackMission)) {
    sc_run_ingame_dialogue("Dialogue/Ingame/stealth_in_mission_if_first.csv", 0, -1);
  } else if (!Won(kStealthMission)) {
    sc_run_ingame_dialogue("Dialogue/Ingame/stealth_or_stealth_hack_in_mission_2.csv", 0, -1);
  }
}
}  // namespace

GAME_EVENT(ob_roomcontrol_stealth, Create, 0) {
  roomcontrol_initialize();
  line(2);
  roomcontrol_outskirts(1);
  line(3);
  sc_set_bgmtrack(11);
  line(5);
  wave::StateDestroyObjective();
  line(6);
  StealthOpening(self);
  line(20);
  wave::FillWaveTable(self, 0, kWaves);
}
