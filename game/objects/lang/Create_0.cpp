// lang, Create: builds every text of the game at once, so the texts exist
// before the controller's start-up goes on.
#include "game/lang/Game.h"

GAME_EVENT(lang, Create, 0) {
  self[v::safe_init] = 1;
  line(2); global[v::alt_wrapping] = 0;
  line(3); self[v::module_replace_first] = 1;
  line(4); event_user(0);
}
