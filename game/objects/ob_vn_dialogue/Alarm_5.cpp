// ob_vn_dialogue, Alarm 5: the conversation's music (or the AI room's hum)
// starts once; the final conversation fades its music in.
#include "game/lang/Game.h"

GAME_EVENT(ob_vn_dialogue, Alarm, 5) {
  const Value backdrop = global[v::dialogue_background];
  const bool finalConversation = global[v::dialogue_queue] == 31;
  if (backdrop == "_3d_hangar.dat" || backdrop == "_3d_control_room.dat" || finalConversation) {
    line(2); self[v::bgm_m] = audio_play_sound(168, 1, true);
    line(3); self[v::_vol] = global[v::sys_bgm_volume] * self[v::audio_level] * 0.75;
    line(4); if (finalConversation) {
      audio_sound_gain(self[v::bgm_m], 0, 0);
      audio_sound_gain(self[v::bgm_m], self[v::_vol], 4000);
    } else {
      audio_sound_gain(self[v::bgm_m], self[v::_vol], 0);
    }
  } else if (backdrop == "aegis_room.dat") {
    line(11); audio_play_sound(36, 0, true);
    line(12); audio_sound_gain(36, global[v::sys_bgm_volume], 0);
  }
}
