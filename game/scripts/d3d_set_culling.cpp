// d3d_set_culling(cull): back faces culled (mode 2) or not (0).
#include "game/lang/Game.h"

GAME_SCRIPT(d3d_set_culling) {
  gpu_set_cullmode(Value(argument[0]) ? 2 : 0);
  return 0;
}
