// ob_victoryscreen, Step: the results music after the jingle, the tips
// panel's toggle and easing (closing it pulses the medal), the spark speed.
#include "game/lang/Game.h"

GAME_EVENT(ob_victoryscreen, Step, 0) {
  if (self[v::intro_ended] == 1 && !audio_is_playing(self[v::vic_sound]) && !audio_is_playing(91) &&
      global[v::sys_bgm_volume] > 0) {
    line(2); audio_play_sound(91, 1, false);
    line(3); audio_sound_gain(91, global[v::sys_bgm_volume], 1);
  }
  line(5); if ((keyboard_check_pressed(69) || gamepad_button_check_pressed(global[v::gamepadID], global[v::gamepad_cancel])) &&
               self[v::start_drawing_hearts]) {
    line(6); self[v::tips_active] = self[v::tips_active] != 1 ? 1 : 0;
  }
  line(8); self[v::tip_prog] = lerp(self[v::tip_prog], self[v::tips_active] == 1 ? 1 : 0, 0.2);
  line(9); if (self[v::tip_prog] > 0.95) self[v::tip_restart_flash] = 1;
  line(10); if (self[v::tip_prog] < 0.05 && self[v::tip_restart_flash] == 1) {
    line(11); self[v::tip_restart_flash] = 0;
    line(12); self[v::rank_icon_scale] = 1.5 * self[v::rank_icon_scale_add];
    line(13); self[v::rank_letter_alpha] = 1.2;
  }
  line(15); self[v::sparkspeed] = self[v::spark_speed_default] + self[v::sparkspeed_add];
  line(16); self[v::sparkspeed_add] = lerp(self[v::sparkspeed_add], 1, 0.04);
}
