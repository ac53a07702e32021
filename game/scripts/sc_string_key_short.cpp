// sc_string_key_short(key): the short name of a key code, for the HUD's tip line.
#include "game/scripts/KeyNames.h"

GAME_SCRIPT(sc_string_key_short) {
  return keynames::KeyName(argument[0], keynames::kShortKeys);
}
