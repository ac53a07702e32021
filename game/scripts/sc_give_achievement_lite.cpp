// sc_give_achievement_lite(key): hands a pooled key to the store clients
// again, leaving the pool as it is.
#include "game/scripts/StoreAchievement.h"

GAME_SCRIPT(sc_give_achievement_lite) {
  const Value key = argument[0];
  GrantOnStores(key);
  line(12); show_debug_message("Offline achievement unlocked: " + string(key));
  return 0;
}
