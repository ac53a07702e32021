// Stand-in until the Game rules issue lands: get_tip_text(n) gives the text
// of tip n in the current language; until then the empty text.
#include "game/lang/Game.h"

GAME_SCRIPT(get_tip_text) {
  return "";
}
