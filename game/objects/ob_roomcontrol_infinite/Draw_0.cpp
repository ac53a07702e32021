// ob_roomcontrol_infinite, Draw: the chosen environment's backdrop.
#include "game/objects/InfiniteBackdrop.h"

GAME_EVENT(ob_roomcontrol_infinite, Draw, 0) { infinite::DrawBackdrop(self); }
