// ob_screencontrol, Alarm 0: rolls the glitch strength anew every 2 to 10
// steps. While the jet lives the Draw End follows the blasts instead, so
// the rolled strength shows once the jet is dead.
#include "game/lang/Game.h"

GAME_EVENT(ob_screencontrol, Alarm, 0) {
  self[v::alarm][0] = irandom_range(2, 10);
  line(2); self[v::intensity] = random_range(0.1, 0.2) * self[v::intensity_mod];
}
