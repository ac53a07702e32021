// sc_opening_camera_update(): the opening sequence's camera. Its shots are
// laid out with camera_x as the eye's height: the eye is (camera_y,
// camera_z, camera_x).
#include "game/lang/Game.h"
#include "game/scripts/SceneCamera.h"

GAME_SCRIPT(sc_opening_camera_update) {
  LookAt(self, ob_gameopening[v::camera_y], ob_gameopening[v::camera_z], ob_gameopening[v::camera_x],
         ob_gameopening[v::lookto_x], ob_gameopening[v::lookto_y], ob_gameopening[v::lookto_z]);
  return 0;
}
