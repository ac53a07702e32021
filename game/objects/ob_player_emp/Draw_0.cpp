// An additive grey over the whole view, half as bright when flashing
// effects are off.
#include "game/lang/Game.h"

GAME_EVENT(ob_player_emp, Draw, 0) {
  if (self[v::brightness] > 0) {
    draw_set_blend_mode(1);
    Value level = global[v::acc_flashing] ? Value(self[v::brightness]) : Value(self[v::brightness] * 0.5);
    draw_set_colour(make_colour_rgb(level, level, level));
  }
  line(2); if (self[v::brightness] != 0) {
    draw_set_alpha(1);
    Value x1 = __view_get(0, 0), y1 = __view_get(1, 0);
    draw_rectangle(x1, y1, x1 + __view_get(2, 0), y1 + __view_get(3, 0), false);
    draw_set_blend_mode(0);
  }
}
