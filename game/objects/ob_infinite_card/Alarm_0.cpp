// ob_infinite_card, Alarm 0: the appear sound, pitched up from left to right.
#include "game/lang/Game.h"

GAME_EVENT(ob_infinite_card, Alarm, 0) {
  audio_play_sound(34, 1, false);
  line(2); audio_sound_gain(34, 1 * global[v::sys_sfx_volume], 0);
  line(3); audio_sound_pitch(34, 1 + self[v::number] / 10);
}
