// ob_system, alarm 1: the volume settings take effect one step after the
// pause menu changed them.
#include "game/lang/Game.h"

GAME_EVENT(ob_system, Alarm, 1) {
  audio_group_set_gain(1, global[v::sys_sfx_volume], 0);
  line(2); audio_group_set_gain(2, global[v::sys_bgm_volume], 0);
  line(3); audio_sound_gain(20, 0, 0);
}
