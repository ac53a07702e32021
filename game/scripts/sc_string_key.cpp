// sc_string_key(key): the full name of a key code (the pause screen's keyboard page, tips and prompts).
#include "game/scripts/KeyNames.h"

GAME_SCRIPT(sc_string_key) {
  return keynames::KeyName(argument[0], keynames::kFullKeys);
}
