// ob_gameplay_gui, Begin Step: the objective progress before this step's
// objects change it, for the hack panel's tick.
#include "game/lang/Game.h"

GAME_EVENT(ob_gameplay_gui, Step, 1) {
  self[v::ui_objective_current] = global[v::objective_progress];
}
