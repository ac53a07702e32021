// ob_arrow_boss, Room End: gives the view and the surface back.
#include "game/objects/ob_arrow_boss/BossArrow.h"

GAME_EVENT(ob_arrow_boss, Other, 5) { game::bossarrow::Release(self); }
