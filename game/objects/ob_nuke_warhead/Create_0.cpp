// Stand-in until the boss issue of ob_nuke_warhead lands: the boss bar, so the HUD and
// the score read a boss in its mission room (no fight yet).
#include "game/objects/boss_minimal_template/BossBar.h"

GAME_EVENT(ob_nuke_warhead, Create, 0) { boss::StartBar(self, "Nuke", "nuke", 5000); }
