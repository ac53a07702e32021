// sc_string_pad(button): the name of a pad button; the console build names
// its own face and shoulder buttons.
#include "game/scripts/KeyNames.h"

GAME_SCRIPT(sc_string_pad) {
  return keynames::PadButtonName(argument[0], global[v::sys_os] == os_console);
}
