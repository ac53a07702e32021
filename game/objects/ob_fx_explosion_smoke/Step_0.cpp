// ob_fx_explosion_smoke, Step: the flares fade and the debris flies once.
#include "game/objects/ob_explosion/Blast.h"

using namespace game::effects;

GAME_EVENT(ob_fx_explosion_smoke, Step, 0) {
  self[v::flare_size] -= 1;
  line(2); if (self[v::flare_size] <= 0) self[v::flare_size] = 0;
  line(3); self[v::flare_size2] -= 2;
  line(4); ThrowDebrisOnce(self);
}
