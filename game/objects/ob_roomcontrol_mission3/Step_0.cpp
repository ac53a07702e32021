// ob_roomcontrol_mission3, Step: on a first attempt sound 205 repeats until
// the jet starts and then fades out; sound 204 plays once its countdown,
// which runs only while no radio call does, has passed.
#include "game/objects/BossRoom.h"

GAME_EVENT(ob_roomcontrol_mission3, Step, 0) {
  roomcontrol_step();
  const bool first = bossroom::FirstAttempt(self);
  line(3); if (!ob_player[v::started] && first) {
    if (!audio_is_playing(205)) {
      line(5); audio_play_sound(205, 0, 0);
      line(6); audio_sound_gain(205, global[v::sys_sfx_volume], 0);
    }
  } else if (audio_is_playing(205)) {
    line(9); audio_sound_gain(205, 0, 500);
  }
  line(12); if (first && !instance_exists(ob_inmission_dialogue)) {
    self[v::intro_sound_timer] -= 1;
    line(14); if (self[v::intro_sound_timer] < 0 && self[v::intro_sound_lock] == 0) {
      self[v::intro_sound_lock] = 1;
      line(16); audio_play_sound(204, 0, 0);
      line(17); audio_sound_gain(204, global[v::sys_sfx_volume], 0);
    }
  }
}
