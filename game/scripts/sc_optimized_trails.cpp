// sc_optimized_trails([distance]): thrust particles along the step the jet
// flew, starting the distance (2 when not given) behind it; only within 200
// pixels around the view, twice as sparse in the reduced-effects mode.
#include "game/lang/Game.h"

GAME_SCRIPT(sc_optimized_trails) {
  const Value distance = argument.count() > 0 ? Value(argument[0]) : Value(2);
  line(2); Value spacing = self[v::tr_spacing];
  line(3); const bool nearView = self[v::x] >= global[v::xview] - 200 &&
                                 self[v::x] <= global[v::xview] + global[v::wview] + 200 &&
                                 self[v::y] >= global[v::yview] - 200 &&
                                 self[v::y] <= global[v::yview] + global[v::hview] + 200;
  const Value perPoint = nearView ? 1 : 0;
  line(4); if (global[v::sys_effects] == 0) spacing *= 2;
  line(5); const Value behind = self[v::image_angle] - 180;
  const Value dx = lengthdir_x(distance, behind), dy = lengthdir_y(distance, behind);
  line(6); part_trace(self[v::xprevious] + dx, self[v::yprevious] + dy, self[v::x] + dx, self[v::y] + dy,
                      global[v::ps_thrusteff], global[v::pt_thrusteff], perPoint, spacing);
  return 0;
}
