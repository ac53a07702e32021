// get_tip_text(number): a tip's text in the current language; the empty
// text for a number without one.
#include "game/lang/Game.h"

GAME_SCRIPT(get_tip_text) {
  const Slot texts[] = {v::ttip_roll_to_evade, v::ttip_rocket_single, v::ttip_rocket_swarm, v::ttip_aim,
                        v::ttip_thrust,        v::ttip_waypoint,      v::ttip_nextwaypoint, v::ttip_afterburn,
                        v::ttip_lastwaypoint,  v::ttip_roll,          v::ttip_shoot,        v::ttip_destroyenemies,
                        v::ttip_activate_targets};
  line(1); for (int i = 0; i < 13; ++i) {
    if (argument[0] == Value(i)) return lang[texts[i]];
  }
  line(28); return "";
}
