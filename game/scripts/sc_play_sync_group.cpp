// sc_play_sync_group(): starts the mission music group sc_set_bgmtrack
// built, or resumes it once it has started.
#include "game/lang/Game.h"

GAME_SCRIPT(sc_play_sync_group) {
  if (global[v::bgm_status] == 0) {
    line(2); audio_start_sync_group(global[v::bgm_sg]);
    line(3); global[v::bgm_status] = 1;
  } else {
    line(5); audio_resume_sync_group(global[v::bgm_sg]);
  }
  return 0;
}
