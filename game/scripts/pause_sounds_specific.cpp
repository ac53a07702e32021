// pause_sounds_specific(sound, pause): pauses a playing sound, or resumes it
// at the current effect volume. A sound that is neither playing nor paused
// is left alone.
#include "game/lang/Game.h"

GAME_SCRIPT(pause_sounds_specific) {
  if (!audio_is_playing(argument[0])) return 0;
  line(2); if (Value(argument[1])) {
    line(3); audio_pause_sound(argument[0]);
  } else {
    line(5); audio_resume_sound(argument[0]);
    line(6); audio_sound_gain(argument[0], global[v::sys_sfx_volume], 0);
  }
  return 0;
}
