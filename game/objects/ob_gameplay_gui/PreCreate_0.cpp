// ob_gameplay_gui, PreCreate: the parent's, as every object of the game.
#include "game/lang/Game.h"

GAME_EVENT(ob_gameplay_gui, PreCreate, 0) {
  event_inherited();
}
