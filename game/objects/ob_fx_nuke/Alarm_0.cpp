// ob_fx_nuke, Alarm 0: the detonation's sound.
#include "game/lang/Game.h"

GAME_EVENT(ob_fx_nuke, Alarm, 0) {
  audio_play_sound(178, 0, false);
  line(2); audio_sound_gain(178, global[v::sys_sfx_volume], 0);
  line(3); global[v::sfx_volume_lasermute] = 0;
}
