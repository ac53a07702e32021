#include "game/objects/PlayerWeapons.h"

GAME_EVENT(ob_player_rocket_alt, Draw, 0) {
  weapons::DrawTinted([&] {
    line(2); draw_trail(20, 3, -1, -1, 1, 1);
    line(3); draw_self();
  });
}
