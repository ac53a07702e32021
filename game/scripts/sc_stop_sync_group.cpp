// sc_stop_sync_group(group): stops a sync group and destroys it; whatever
// variable held it is the caller's to clear.
#include "game/lang/Game.h"

GAME_SCRIPT(sc_stop_sync_group) {
  audio_stop_sync_group(argument[0]);
  line(2); audio_destroy_sync_group(argument[0]);
  return 0;
}
