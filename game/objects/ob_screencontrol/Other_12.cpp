// ob_screencontrol, User Event 2: sizes the hexagon damage grid to the
// window (raised by the Create and after every window resize).
#include "game/objects/ob_screencontrol/HexGrid.h"

GAME_EVENT(ob_screencontrol, Other, 12) { game::screen::SizeHexGrid(self); }
