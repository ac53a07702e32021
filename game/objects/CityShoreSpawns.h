// The random-spawn rules that the city-shore domination and the training
// room share: light jets, few at the start, up to sixteen alive.
#pragma once

#include "game/objects/MissionControl.h"

namespace game::mission {

inline const SpawnRules kCityShoreSpawns = {
    {{ob_enemy0, 4}, {ob_enemy1, 3}, {ob_enemy2, 1}, {ob_enemy3, 1}, {ob_enemy6, 1}}, 3, 16, 99999, 140, 260};

}  // namespace game::mission
