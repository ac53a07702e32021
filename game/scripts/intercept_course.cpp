// intercept_course(origin, target, speed): the direction in which a shot of
// the speed leaves the origin to meet the target on its present course; -1
// when it cannot.
#include "game/lang/Game.h"

GAME_SCRIPT(intercept_course) {
  Value origin = argument[0], target = argument[1];
  line(2); Value dir = point_direction(origin[v::x], origin[v::y], target[v::x], target[v::y]);
  line(3); Value beta = target[v::speed] / argument[2] * sin(degtorad(target[v::direction] - dir));
  line(4); if (!(abs(beta) - 1 < 0)) return -1;
  line(5); return dir + radtodeg(arcsin(beta));
}
