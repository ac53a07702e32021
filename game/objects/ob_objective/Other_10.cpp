// ob_objective, user event 0: the slow-motion ending of a lost mission.
#include "game/lang/Game.h"

GAME_EVENT(ob_objective, Other, 10) {
  with (ob_player) {
    line(2); self[v::nerability_mode] = 1;
    self[v::dead] = 1;
    line(4); audio_sound_gain(0, 0, 700);
    for (int sound : {4, 10, 17}) audio_sound_gain(sound, 0, 300);
    audio_sound_gain(20, 0, 20);
    line(8); audio_play_sound(35, 1, false);
    audio_sound_gain(35, global[v::sys_menu_volume], 0);
    line(10); if (instance_exists(ob_camera)) {
      ob_camera[v::dead_trigger] = 1;
      ob_camera[v::direction] = self[v::direction];
      ob_camera[v::speed] = self[v::speed];
    }
    line(13); game_set_speed(20, 0);  // 20 frames per second
    line(14); self[v::xlast] = self[v::x];
    self[v::ylast] = self[v::y];
  }
}
