#include "game/objects/PlayerWeapons.h"

GAME_EVENT(ob_player_bullet, Draw, 0) {
  weapons::DrawTinted([&] {
    DrawSpriteExtDirect(self[v::sprite_index], self[v::image_index], self[v::x], self[v::y], self[v::image_xscale],
                    self[v::image_yscale], self[v::image_angle], self[v::image_blend], self[v::image_alpha]);
  });
}
