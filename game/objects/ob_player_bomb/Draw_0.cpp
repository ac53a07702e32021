#include "game/objects/PlayerWeapons.h"

GAME_EVENT(ob_player_bomb, Draw, 0) {
  weapons::DrawTinted([&] {
    line(2); draw_trail(self[v::proxy] ? 6 : 20, 4, -1, -1, 1, 1);
    line(3); draw_self();
  });
}
