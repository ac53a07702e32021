// ob_bg_turbine, Create: three blades 120 degrees apart at a random phase.
#include "game/lang/Game.h"

GAME_EVENT(ob_bg_turbine, Create, 0) {
  self[v::blade_shift] = irandom_range(0, 20);
  line(2); self[v::blade1] = self[v::blade_shift];
  self[v::blade2] = self[v::blade_shift] + 120;
  self[v::blade3] = self[v::blade_shift] + 240;
}
