// ob_particle_explosiontrace, Draw: the points still burning, the tip first,
// each showing the sprite frame of its age.
#include "game/lang/Game.h"

GAME_EVENT(ob_particle_explosiontrace, Draw, 0) {
  for (self[v::i] = self[v::trace_amount]; self[v::i] >= 1; self[v::i] -= 1) {
    const Value i = self[v::i];
    line(2); if (self[v::trace_life][i] <= self[v::trace_max_frames]) {
      const Value size = self[v::trace_size][i];
      line(3); DrawSpriteExtDirect(self[v::trace_sprite], self[v::trace_life][i], self[v::trace_x][i],
                                   self[v::trace_y][i], size, size, self[v::trace_rot][i], 16777215, 1);
    }
  }
}
