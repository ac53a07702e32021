// ob_arrow_boss, Game End: gives the view and the surface back.
#include "game/objects/ob_arrow_boss/BossArrow.h"

GAME_EVENT(ob_arrow_boss, Other, 3) { game::bossarrow::Release(self); }
