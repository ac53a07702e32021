// ob_target_multipoint, Step: the ring turns a degree a frame; a target that
// is gone leaves its place empty.
#include "game/lang/Game.h"

GAME_EVENT(ob_target_multipoint, Step, 0) {
  self[v::step] = 360 / self[v::tc];
  line(2); for (Value i = 0; i < self[v::tc]; ++i) {
    const Value target = self[v::point][i];
    if (!instance_exists(target)) continue;
    Of(target)[v::x] = self[v::x] + lengthdir_x(self[v::len], self[v::step] * i + self[v::rot]);
    Of(target)[v::y] = self[v::y] + lengthdir_y(self[v::len], self[v::step] * i + self[v::rot]);
  }
  line(6); self[v::rot] += 1;
}
