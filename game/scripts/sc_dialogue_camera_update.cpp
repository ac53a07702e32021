// sc_dialogue_camera_update(): the camera of a conversation's 3D room,
// placed by ob_vn_dialogue.
#include "game/lang/Game.h"
#include "game/scripts/SceneCamera.h"

GAME_SCRIPT(sc_dialogue_camera_update) {
  LookFromOwner(self, ob_vn_dialogue);
  return 0;
}
