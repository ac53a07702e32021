// ob_enemy1_rocket, Alarm 2: the launch sound, one frame in. Gain and pitch
// go to the sound asset, as the launchers' other sounds do.
#include "game/lang/Game.h"

GAME_EVENT(ob_enemy1_rocket, Alarm, 2) {
  audio_play_sound_at(87, self[v::x], self[v::y], 0, 400, 600, 1, false, 1);
  line(2); audio_sound_gain(87, 0.7 * global[v::sys_sfx_volume], 0);
  line(3); audio_sound_pitch(87, random_range(0.8, 0.9));
}
