// ob_screencontrol, Room End: frees the HUD surfaces and the glitch target.
#include "game/objects/ob_screencontrol/ScreenControl.h"

GAME_EVENT(ob_screencontrol, Other, 5) { game::screen::FreeOwnSurfaces(); }
