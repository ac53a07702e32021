// Stand-in until the input-settings scripts land: the name of a key code, here only its number as text.
#include "game/lang/Game.h"

GAME_SCRIPT(sc_string_key) {
  return string(argument[0]);
}
