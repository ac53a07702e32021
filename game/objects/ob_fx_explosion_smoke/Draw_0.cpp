// ob_fx_explosion_smoke, Draw: the cloud, then the edge streak placed by the
// view's own camera.
#include "game/objects/ob_explosion/Blast.h"

using namespace game::effects;

GAME_EVENT(ob_fx_explosion_smoke, Draw, 0) {
  draw_self();
  line(2); DrawEdgeStreak(self, __view_get(0, 0), __view_get(1, 0));
}
