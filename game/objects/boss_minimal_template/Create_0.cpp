// boss_minimal_template, Create: the reference form of a boss's start.
#include "game/objects/boss_minimal_template/BossBar.h"

GAME_EVENT(boss_minimal_template, Create, 0) { boss::StartBar(self, "Boss name", "boss tag", 7000); }
