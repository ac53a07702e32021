// Stand-in until the input-settings scripts land: the name of a pad button, here only its number as text.
#include "game/lang/Game.h"

GAME_SCRIPT(sc_string_pad) {
  return string(argument[0]);
}
