// ob_system, user event 5: builds the main music group again, not started.
#include "game/lang/Game.h"

GAME_EVENT(ob_system, Other, 15) {
  audio_destroy_sync_group(global[v::bgm_sg]);
  line(2); global[v::bgm_sg] = audio_create_sync_group(true);
  line(3); if (global[v::bgm_currenttrack] == 0) {
    for (int i = 0; i < 4; ++i) global[v::bgm_channel_track][i] = 51 + i;
  }
  line(4); for (int i = 0; i < 4; ++i) {
    global[v::bgm_track][i] = audio_play_in_sync_group(global[v::bgm_sg], global[v::bgm_channel_track][i]);
  }
}
