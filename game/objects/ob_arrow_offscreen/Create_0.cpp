// ob_arrow_offscreen, Create: no unit yet (its creator sets `papa`), hidden,
// a 5-fold pop-in, white on a black backplate.
#include "game/objects/ob_arrow_offscreen/ArrowPlacement.h"

GAME_EVENT(ob_arrow_offscreen, Create, 0) { game::arrows::StartMarker(self, 0, c_white, 0, 0); }
