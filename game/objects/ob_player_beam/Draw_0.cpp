// Full length, a flickering thickness.
#include "game/lang/Game.h"

GAME_EVENT(ob_player_beam, Draw, 0) {
  draw_sprite_ext(self[v::sprite_index], 0, self[v::x], self[v::y], 1,
                  self[v::h] + random_range(0, 0.4) * self[v::h], self[v::image_angle], 16777215, 1);
}
