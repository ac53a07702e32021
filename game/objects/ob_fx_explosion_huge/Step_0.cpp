// ob_fx_explosion_huge, Step: plays faster than the runtime alone would
// (its own advance on top) and ends once past its last frame.
#include "game/objects/ob_explosion/Blast.h"

using namespace game::effects;

GAME_EVENT(ob_fx_explosion_huge, Step, 0) {
  ThrowDebrisOnce(self);
  line(2); self[v::image_speed] = self[v::sprite_index] == 359 && self[v::image_index] < 4 ? 0.45 : 0.4;
  line(3); self[v::image_index] += self[v::image_speed];
  line(4); if (self[v::image_index] > sprite_get_number(self[v::sprite_index])) instance_destroy();
}
