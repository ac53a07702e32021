// ob_screencontrol, Game End: frees the HUD surfaces and the glitch target.
#include "game/objects/ob_screencontrol/ScreenControl.h"

GAME_EVENT(ob_screencontrol, Other, 3) { game::screen::FreeOwnSurfaces(); }
