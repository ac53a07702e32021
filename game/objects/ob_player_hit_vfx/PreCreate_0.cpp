// ob_player_hit_vfx, PreCreate: the parent's pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_player_hit_vfx, PreCreate, 0) {
  event_inherited();
}
