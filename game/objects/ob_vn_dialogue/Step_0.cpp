// ob_vn_dialogue, Step: the player's step, the debug free camera, the
// camera's sway, the closing fade and the end (seen marks saved, next room),
// the flash, the hold-to-skip and the music's level.
#include "game/objects/ob_dialoguesystem/HoldToSkip.h"
#include "game/objects/ob_vn_dialogue/Scene.h"

namespace {

using namespace game;

constexpr int vk_f3 = 114;

Value KeyAxis(int plus, int minus) {
  return (bool(keyboard_check(plus)) ? 1 : 0) - (bool(keyboard_check(minus)) ? 1 : 0);
}

void MoveDebugCamera(Instance& self) {
  self[v::hsp] = KeyAxis('D', 'A');
  self[v::vsp] = KeyAxis('S', 'W');
  const int up = bool(keyboard_check('Q')) || bool(keyboard_check(96)) ? 1 : 0;
  const int down = bool(keyboard_check('Z')) || bool(keyboard_check(97)) ? 1 : 0;
  self[v::zsp] = up - down;
  self[v::hsp_t] = KeyAxis(vk_right, vk_left);
  self[v::vsp_t] = KeyAxis(vk_down, vk_up);
  self[v::zsp_t] = KeyAxis('E', 'C');
  self[v::look_from_x] += self[v::hsp];
  self[v::look_from_y] += self[v::vsp];
  self[v::look_from_z] += self[v::zsp];
  self[v::look_to_x] += self[v::hsp_t];
  self[v::look_to_y] += self[v::vsp_t];
  self[v::look_to_z] += self[v::zsp_t];
}

bool AfterTheCarrierMissions() {
  return global[v::current_mission_played] == 41 || global[v::current_mission_played] == 42;
}

void EndConversation(Instance& self) {
  const int mode = global[v::current_mode_played].Int();
  // A conversation entered without a number has no mark to set.
  if (global[v::dialogue_queue] >= 0) global[v::story_dialogue][global[v::dialogue_queue].Int()][mode] = 1;
  if (AfterTheCarrierMissions()) {
    global[v::s_mission_complete][41][mode] = 2;
    global[v::s_mission_complete][42][mode] = 2;
  }
  dialogue::WriteStoryMarks([] {
    if (AfterTheCarrierMissions()) sc_ini_save();
  });
  global[v::dialogue_queue] = -1;
  if (global[v::dialogue_next_room] != -1) {
    room_goto(global[v::dialogue_next_room]);
  } else {
    instance_destroy();
  }
}

}  // namespace

GAME_EVENT(ob_vn_dialogue, Step, 0) {
  self[v::sprite_size_mod] = global[v::gui_720p] == 0 ? 2 : 3;
  line(2); event_inherited();
  line(3); if (global[v::sys_debug] && keyboard_check_pressed(vk_f3)) self[v::debug_control_camera] *= -1;
  line(4); if (global[v::sys_debug] && self[v::debug_control_camera]) MoveDebugCamera(self);
  line(20); if (!conversation::WithoutScene()) {
    self[v::t_x] = (self[v::t_x] + self[v::increment_x]) % 360;
    self[v::t_y] = (self[v::t_y] + self[v::increment_y]) % 360;
    self[v::shift_x] = self[v::amplitude_x] * dsin(self[v::t_x]);
    self[v::shift_y] = self[v::amplitude_y] * dsin(self[v::t_y]);
  }
  line(26); if (self[v::dialogue_ended]) self[v::end_box] += 0.02;
  line(27); if (self[v::end_box] >= 1.3) EndConversation(self);
  line(50); if (self[v::do_flash]) {
    self[v::do_flash] = 0;
    self[v::flash_alpha] = 1;
  }
  line(54); if (self[v::flash_alpha] > 0) self[v::flash_alpha] = lerp(self[v::flash_alpha], 0, self[v::flash_rate]);
  line(55); self[v::skip_wait_timer] -= 1;
  line(56); if (self[v::skip_wait_timer] < 0 && self[v::flash_alpha] <= 0.1) dialogue::StepHoldToSkip(self, false);
  line(70); const Value backdrop = global[v::dialogue_background];
  if (backdrop == "_3d_hangar.dat" || (backdrop == "_3d_control_room.dat" && self[v::alarm][0] <= 0)) {
    self[v::audio_level] = lerp(self[v::audio_level], 1, 0.05);
  }
}
