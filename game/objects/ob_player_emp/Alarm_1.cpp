#include "game/lang/Game.h"

GAME_EVENT(ob_player_emp, Alarm, 1) {
  self[v::dmg] = 0;
  self[v::image_xscale] = 0;
  self[v::image_yscale] = 0;
}
