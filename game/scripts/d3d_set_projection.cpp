// d3d_set_projection(from xyz, to xyz, up xyz): the active camera looks from
// the eye at the target.
#include "game/lang/Game.h"

GAME_SCRIPT(d3d_set_projection) {
  Value view = matrix_build_lookat(argument[0], argument[1], argument[2], argument[3], argument[4], argument[5],
                                   argument[6], argument[7], argument[8]);
  line(2); camera_set_view_mat(camera_get_active(), view);
  line(3); camera_apply(camera_get_active());
  return 0;
}
