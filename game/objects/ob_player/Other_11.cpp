// ob_player, user event 1: the controller runs it when play resumes after
// the pause menu, so a thrust or afterburner key held when the pause began
// does not read as held afterwards.
#include "game/lang/Game.h"

GAME_EVENT(ob_player, Other, 11) {
  keyboard_key_release(global[v::key_aftrbrn]);
  line(2); keyboard_key_release(global[v::key_thrust]);
}
