// ob_vn_dialogue, Room End: stops the AI room's hum, switches the 3D render
// state off, frees the models and the camera. The music plays on.
#include "game/objects/ob_vn_dialogue/Scene.h"
#include "game/scripts/DialogueCalls.h"

GAME_EVENT(ob_vn_dialogue, Other, 5) {
  using namespace game::conversation;
  if (audio_is_playing(36)) audio_stop_sound(36);
  line(2); if (WithoutScene()) return;
  // The final boss's start (-3) sets the same render state up, so it is
  // switched off for it too; else the next room draws with depth testing.
  line(3); gpu_set_ztestenable(false);
  gpu_set_zwriteenable(false);
  d3d_set_fog(false, __background_get_colour(), 420, 700);
  d3d_end();
  gpu_set_alphatestenable(false);
  line(8); FreeModel(self, v::dial_bg);
  self[v::dial_bg] = -2;
  line(10); FreeModel(self, v::skysphere);
  line(11); FreeModel(self, v::flat_bg);
  // The room start makes a new camera on every visit.
  line(12); dialogue::camera_destroy(self[v::camera]);
}
