// ob_roomcontrol_protectplane, Step: the escorted jet lost while the player
// flies ends the mission in defeat; checked before the victory, so a loss
// and the last kill in one step count as lost. The escort gauge follows the
// jet while it exists.
#include "game/lang/Game.h"

namespace {
using namespace game;
constexpr int kDefeatSting = 35, kDefeatMusic = 36;

void CheckJetLost(Instance& self) {
  if (!(global[v::s_stat_friendliesdead] > 0 && ob_player[v::dead] == 0)) return;
  if (self[v::triggered_end_dialogue] == 0) {
    self[v::triggered_end_dialogue] = 1;
    sc_run_ingame_dialogue("Dialogue/Ingame/babysitter_in_mission_fail.csv", 1, -1);
  }
  ob_defeat[v::trigger] = 1;
  if (audio_is_playing(kDefeatSting) || audio_is_playing(kDefeatMusic)) return;
  audio_play_sound(kDefeatMusic, 1, true);
  audio_sound_gain(kDefeatMusic, global[v::sys_bgm_volume], 0);
  event_user(0);
  ob_player[v::outro] = 1;
  global[v::show_gameplay_interface] = -1;
}

void CheckVictory(Instance& self) {
  if (!(self[v::triggered_end_dialogue] == 0 && ob_defeat[v::trigger] != 1 &&
        global[v::objective_progress] >= global[v::objective_goal])) {
    return;
  }
  self[v::triggered_end_dialogue] = 1;
  sc_run_ingame_dialogue("Dialogue/Ingame/babysitter_in_mission_victory.csv", 1, -1);
  ob_player[v::outro] = 1;
  global[v::show_gameplay_interface] = -1;
  sc_give_achievement("ach_babysitter");
}
}  // namespace

GAME_EVENT(ob_roomcontrol_protectplane, Step, 0) {
  roomcontrol_step();
  line(2);
  CheckJetLost(self);
  line(14);
  CheckVictory(self);
  line(21);
  if (instance_exists(self[v::prot_target])) {
    self[v::jet_start_hp] = Of(self[v::prot_target])[v::default_hp];
    self[v::jet_hp] = Of(self[v::prot_target])[v::hp];
  }
}
