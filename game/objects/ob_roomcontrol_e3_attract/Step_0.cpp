// ob_roomcontrol_e3_attract, Step: a button of the active device leaves the
// demonstration for the title room: a gamepad's buttons while a gamepad is
// in use, any key otherwise. The HUD comes back and the music pauses.
#include "game/lang/Game.h"

namespace {
constexpr int kTitleRoom = 9;
}  // namespace

GAME_EVENT(ob_roomcontrol_e3_attract, Step, 0) {
  roomcontrol_step();
  line(2); self[v::any_button_gamepad_pressed] = gamepad_any_button();
  line(3); const bool pressed = global[v::controller] == "gamepad" ? self[v::any_button_gamepad_pressed] == 1
                                                                   : bool(keyboard_check(vk_anykey));
  line(5); if (pressed) {
    global[v::sys_debug_disablehud] = 0;
    line(7); room_goto(kTitleRoom);
    line(8); audio_pause_sync_group(global[v::bgm_sg]);
  }
}
