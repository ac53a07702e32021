// ob_screencontrol, Clean Up: frees the tints' copy of the screen.
#include "game/objects/ob_screencontrol/ScreenControl.h"

GAME_EVENT(ob_screencontrol, CleanUp, 0) { game::screen::FreeIfExists(self[v::dsurf]); }
