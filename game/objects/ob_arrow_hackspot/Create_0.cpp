// ob_arrow_hackspot, Create: the off-screen marker of a hack point or
// waypoint: the hack-point icon in light cyan, never fainter than 0.8, with
// the priority sprites.
#include "game/objects/ob_arrow_offscreen/ArrowPlacement.h"

GAME_EVENT(ob_arrow_hackspot, Create, 0) { game::arrows::StartMarker(self, 3, 15060525, 0.8, 1); }
