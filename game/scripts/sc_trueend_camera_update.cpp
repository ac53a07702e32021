// sc_trueend_camera_update(): the camera of the true-ending credits, placed
// by ob_trueendingcredits.
#include "game/lang/Game.h"
#include "game/scripts/SceneCamera.h"

GAME_SCRIPT(sc_trueend_camera_update) {
  LookFromOwner(self, ob_trueendingcredits);
  return 0;
}
