// sc_give_achievement(key): grants an achievement on every enabled store
// client and keeps it in the offline pool, from which the main menu passes
// it to the stores again later.
#include "game/scripts/StoreAchievement.h"

GAME_SCRIPT(sc_give_achievement) {
  const Value key = argument[0];
  GrantOnStores(key);
  line(12); if (global[v::local_achievements]) {
    if (is_undefined(ds_map_find_value(global[v::achmap], key))) {
      ds_map_add(global[v::achmap], key, 1);
      show_debug_message("Achievement added to dsmap: " + string(key));
    }
  }
  line(18); show_debug_message("Achievement unlocked: " + string(key));
  return 0;
}
