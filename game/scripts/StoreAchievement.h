// Shared by the two grant scripts: hands an achievement key to the store
// clients the start-up enabled. Their answers are not looked at beyond
// "already set"; an absent client simply does nothing.
#pragma once

#include "game/lang/Game.h"

namespace game {

inline void GrantOnStores(const Value& key) {
  line(1); if (global[v::steam_achievements]) {
    if (!(steam_get_achievement(key) == true)) steam_set_achievement(key);
  }
  // Both readiness calls are always made, then the grant only when both
  // answer 1.
  line(5); if (global[v::gog_achievements]) {
    const Value ready = gog_stats_ready();
    const Value loggedOn = gog_is_user_logged_on();
    if (ready == 1 && loggedOn == 1) {
      if (!(gog_get_achievement(key) == true)) gog_set_achievement(key);
    }
  }
}

}  // namespace game
