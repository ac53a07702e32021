// Stand-in until the boss issue of ob_blackknight_controller lands: the boss bar, so the HUD and
// the score read a boss in its mission room (no fight yet).
#include "game/objects/boss_minimal_template/BossBar.h"

GAME_EVENT(ob_blackknight_controller, Create, 0) { boss::StartBar(self, "Black knight", "blackknight", 7000); }
