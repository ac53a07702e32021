// The blade rides on the jet; without one it stays where it is.
#include "game/objects/PlayerWeapons.h"

GAME_EVENT(ob_player_sword, Step, 2) {
  if (!weapons::PlayerPresent()) return;
  line(1); self[v::x] = ob_player[v::x];
  line(2); self[v::y] = ob_player[v::y];
  line(3); self[v::image_angle] = ob_player[v::image_angle];
}
