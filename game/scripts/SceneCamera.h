// The 3D scenes' cameras: a look-at view with z up, given to the camera of
// view 0 and kept in the lent instance's mLookat.
#pragma once

#include "game/lang/Game.h"

namespace game {

inline void LookAt(Instance& self, const Value& fromX, const Value& fromY, const Value& fromZ, const Value& toX,
                   const Value& toY, const Value& toZ) {
  self[v::mLookat] = matrix_build_lookat(fromX, fromY, fromZ, toX, toY, toZ, 0, 0, 1);
  camera_set_view_mat(self[v::view_camera][0], self[v::mLookat]);
}

// The conversations and the true ending: the owner's eye, its target with
// shift_x along x and shift_y along the height.
inline void LookFromOwner(Instance& self, Object owner) {
  LookAt(self, owner[v::look_from_x], owner[v::look_from_y], owner[v::look_from_z],
         owner[v::look_to_x] + owner[v::shift_x], owner[v::look_to_y], owner[v::look_to_z] + owner[v::shift_y]);
}

}  // namespace game
