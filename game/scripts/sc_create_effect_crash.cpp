// Stand-in until the Shared game library (second half) issue lands: sc_create_effect_crash throws one debris piece.
#include "game/lang/Game.h"

GAME_SCRIPT(sc_create_effect_crash) {
  self[v::eff] = instance_create(argument[0], argument[1], ob_effect_crash);
  return self[v::eff];
}
