// Stand-in until the System controller and language tables issue lands:
// sc_string_key_short gives the short name of a key or pad button; until then the empty
// text.
#include "game/lang/Game.h"

GAME_SCRIPT(sc_string_key_short) {
  return "";
}
