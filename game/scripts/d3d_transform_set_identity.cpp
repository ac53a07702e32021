// d3d_transform_set_identity(): the world matrix back to the identity.
#include "game/lang/Game.h"

GAME_SCRIPT(d3d_transform_set_identity) {
  matrix_set(2, matrix_build_identity());
  return 0;
}
