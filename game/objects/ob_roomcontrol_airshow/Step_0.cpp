// ob_roomcontrol_airshow, Step: a high score or enough time starts the aegis
// sequence and stops the practice jets; when the backdrop's sequence reaches
// its third stage the radio call plays, the jets leave and the clock stops;
// once the call has closed the win counts down. The score-attack rules stay
// in force throughout.
#include "game/objects/MissionControl.h"

namespace {
using namespace game;
constexpr int kAegisSound = 180;

void ActivateAegis(Instance& self) {
  if (self[v::aegis_activated] != 0) return;
  if (!(global[v::score_hit] > 12613 || global[v::scoreattack_timer] < 8136)) return;
  self[v::aegis_activated] = 1;
  audio_play_sound(kAegisSound, 0, false);
  audio_sound_gain(kAegisSound, global[v::sys_sfx_volume] * 1.25, 0);
}

// Each practice jet heads for a point one room width beyond the centre on
// its own side (the right side when it is at the centre).
void SendPracticeJetsAway(Instance& self, Instance& other) {
  with (ob_enemy_practice) {
    self[v::fly_away] = 1;
    self[v::_sign] = sign(self[v::x] - self[v::room_width] / 2);
    if (self[v::_sign] == 0) self[v::_sign] = 1;
    self[v::target_x_rand] = self[v::room_width] / 2 + self[v::_sign] * self[v::room_width];
    self[v::target_y_rand] = self[v::room_height] * random_range(0.3, 0.5);
  }
}

void PlayFinale(Instance& self, Instance& other) {
  if (!(self[v::aegis_stage] == 3 && self[v::shown_dialogue] == 0)) return;
  self[v::shown_dialogue] = 1;
  self[v::mission_done] = 1;
  sc_run_ingame_dialogue("Dialogue/airshow_in_mission.csv", 1, -1);
  SendPracticeJetsAway(self, other);
  with (ob_player) {
    self[v::stall_mod] = 1;
    self[v::invincible] = 1;
  }
  global[v::enemy_max_num] = 0;
}

void CountDownWinAfterCall(Instance& self) {
  if (!(self[v::shown_dialogue] == 1 && !instance_exists(ob_inmission_dialogue))) return;
  ob_player[v::outro] = 1;
  global[v::show_gameplay_interface] = -1;
  ob_objective[v::winTimer] -= 1;
  global[v::bgm_won_mod] = clamp(global[v::bgm_won_mod] - 0.005, 0, 1);
}
}  // namespace

GAME_EVENT(ob_roomcontrol_airshow, Step, 0) {
  ActivateAegis(self);
  line(8);
  if (self[v::aegis_activated] == 1) global[v::enemy_max_num] = 0;
  line(10);
  PlayFinale(self, other);
  line(30);
  CountDownWinAfterCall(self);
  line(37);
  roomcontrol_step();
  line(38);
  if (self[v::mission_done] == 0) mission::CountDownScoreAttack();
  line(40);
  mission::WinAtSideEdge(self);
  line(42);
  mission::ScoreAttackTimeUp(self, other);
}
