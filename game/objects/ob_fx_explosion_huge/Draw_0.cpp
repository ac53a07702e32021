// ob_fx_explosion_huge, Draw: its own animation.
#include "game/lang/Game.h"

GAME_EVENT(ob_fx_explosion_huge, Draw, 0) {
  draw_self();
}
