// The level's look, the closed damage window, the fade (slower at higher
// levels) and the jet's heading.
#include "game/objects/ob_player_beam/BeamPlacement.h"

GAME_EVENT(ob_player_beam, Step, 2) {
  static constexpr double kYScale[] = {1.75, 2.25, 3};
  for (int level = 1; level <= 3; ++level) {
    if (self[v::lvl] == level) {
      self[v::sprite_index] = 28 + level;
      self[v::mask_index] = 28 + level;
      self[v::image_yscale] = kYScale[level - 1];
    }
  }
  line(13); if (self[v::damage_avalable] == 0) self[v::mask_index] = 1277;
  line(14); self[v::h] = lerp(self[v::h], 0, 0.23 / self[v::lvl]);
  line(15); if (self[v::h] < 0.01) instance_destroy();
  line(16); beam::AlignWithJet(self);
}
