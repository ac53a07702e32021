// Stand-in until the boss issue of ob_boss_core lands: the boss bar, so the HUD and
// the score read a boss in its mission room (no fight yet).
#include "game/objects/boss_minimal_template/BossBar.h"

GAME_EVENT(ob_boss_core, Create, 0) { boss::StartBar(self, "Core", "core", 6000); }
