// ob_roomcontrol_protectplane, Create: the escorted jet first, above and
// behind the player, then the music, the conversations and the four waves
// in the valley.
#include "game/objects/WaveMission.h"

namespace {
using namespace game;
using wave::Wave;
const std::vector<Wave> kWaves = {
    {{{ob_enemy1}, {ob_enemy6, 2}, {ob_enemy1}, {ob_enemy6}},
     0,
     0,
     0,
     360,
     2,
     "Dialogue/Ingame/babysitter_in_mission_wave_1.csv"},
    {{{ob_enemy6}, {ob_enemy0}, {ob_enemy6, 2}, {ob_enemy5}, {ob_enemy6, 3}, {ob_enemy0}, {ob_enemy1}, {ob_enemy0}},
     0,
     30,
     60,
     120,
     3},
    {{{ob_enemy1}, {ob_enemy3, 2}, {ob_enemy6}, {ob_enemy0}, {ob_enemy6, 3}, {ob_enemy1}, {ob_enemy0}},
     0,
     10,
     25,
     120,
     4},
    {{{ob_enemy4}, {ob_enemy3}, {ob_enemy1, 2}, {ob_enemy0}, {ob_enemy2}, {ob_enemy0, 2}}, 0, 40, 90, 120, 3},
};
constexpr int kSwarmHuntMission = 22, kDominationMission = 7;
}  // namespace

GAME_EVENT(ob_roomcontrol_protectplane, Create, 0) {
  self[v::prot_target] = instance_create(ob_player[v::x] - 120, ob_player[v::y] - 560, ob_friendly);
  line(2);
  sc_set_bgmtrack(3);
  line(3);
  with(self[v::prot_target]) {
    self[v::special_tag] = "Peter";
    self[v::hp_start] = global[v::newgameplus] ? 60 : 120;
    self[v::hp] = self[v::hp_start];
    self[v::ground_invincible] = 1;
    self[v::intro_spd] = 0;
    self[v::can_target_tank] = 0;
    other[v::jet_start_hp] = self[v::hp_start];
    other[v::jet_hp] = self[v::hp_start];
  }
  line(13);
  if (MissionCompletion(kSwarmHuntMission) > 1 && MissionCompletion(kDominationMission) > 1) {
    global[v::dialogue_queue] = 16;
  }
  line(16);
  if (global[v::last_room] != self[v::room]) {
    sc_run_ingame_dialogue("Dialogue/Ingame/babysitter_in_mission_start.csv", 0, -1);
  }
  line(18);
  self[v::triggered_end_dialogue] = 0;
  line(19);
  roomcontrol_initialize();
  roomcontrol_valley_m7(1);
  line(21);
  wave::StateDestroyObjective();
  line(23);
  wave::FillWaveTable(self, 0, kWaves);
}
