// Stand-in until the in-mission and arcade screens issue lands: update_effects_setting(),
// the overworld is rebuilt (room restart) so that a changed effects setting
// takes effect there; elsewhere the next room picks it up.
#include "game/lang/Game.h"

GAME_SCRIPT(update_effects_setting) {
  if (self[v::room] == 1) room_restart();
  return 0;
}
