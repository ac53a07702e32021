// ob_player_hit_vfx, Draw: drawn on the jet wherever it is now, at double
// size; with no jet there is nothing to mark, so nothing is drawn.
#include "game/lang/Game.h"

GAME_EVENT(ob_player_hit_vfx, Draw, 0) {
  if (!instance_exists(ob_player)) return;
  line(2); DrawSpriteExtDirect(349, self[v::image_index], ob_player[v::x], ob_player[v::y], 2, 2, self[v::rot], 16777215, 1);
}
