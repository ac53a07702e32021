#include "game/lang/Game.h"

GAME_EVENT(ob_knockback_effect, Draw, 0) {
  draw_set_alpha(1);
  draw_set_colour(make_colour_rgb(255, 255, 255));
  draw_line_width(self[v::x] - lengthdir_x(self[v::dist1], self[v::dir]),
                  self[v::y] - lengthdir_y(self[v::dist1], self[v::dir]),
                  self[v::x] - lengthdir_x(self[v::dist2], self[v::dir]),
                  self[v::y] - lengthdir_y(self[v::dist2], self[v::dir]), 2);
}
