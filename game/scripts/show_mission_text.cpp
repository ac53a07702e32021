// Stand-in until the in-mission screens land: show_mission_text(text) shows nothing yet; it keeps the last banner where a test can read it.
#include "game/lang/Game.h"

GAME_SCRIPT(show_mission_text) {
  global[v::mission_text_last] = argument[0];
  return 0;
}
