// ob_arrow_boss, Destroy: gives the view and the surface back.
#include "game/objects/ob_arrow_boss/BossArrow.h"

GAME_EVENT(ob_arrow_boss, Destroy, 0) { game::bossarrow::Release(self); }
