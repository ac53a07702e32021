// ob_roomcontrol_survival, Clean Up: the target list goes with the controller.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_survival, CleanUp, 0) { ds_list_destroy(self[v::chosen_targets]); }
