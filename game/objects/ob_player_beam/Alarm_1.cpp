#include "game/lang/Game.h"

GAME_EVENT(ob_player_beam, Alarm, 1) {
  audio_play_sound(177, 0, false);
  line(2); audio_sound_gain(177, global[v::sys_sfx_volume] * 1.2, 0);
}
