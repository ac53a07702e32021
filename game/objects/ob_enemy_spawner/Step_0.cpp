// ob_enemy_spawner, Step: one frame of the mission's spawn mode, held while
// the mission control asks, before the jet has started, and during a radio
// dialogue.
#include "game/objects/ob_enemy_spawner/Spawner.h"

GAME_EVENT(ob_enemy_spawner, Step, 0) {
  if (self[v::no_spawns] || ob_player[v::started] != 1 || instance_exists(ob_inmission_dialogue)) return;
  line(2); if (global[v::spawn_type] == 1) spawner::WaveStep(self);
  line(3); if (global[v::spawn_type] == 0) spawner::RandomStep(self);
}
