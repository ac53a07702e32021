// Stand-in until the boss issue of ob_twins lands: the boss bar, so the HUD and
// the score read a boss in its mission room (no fight yet).
#include "game/objects/boss_minimal_template/BossBar.h"

GAME_EVENT(ob_twins, Create, 0) { boss::StartBar(self, "Twin jets", "twins", 5000); }
