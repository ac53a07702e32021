// ob_camera, Step: the hit-stop eases back to full speed, the true final
// boss's face offsets fade, and a friendly AI jet takes the follow.
#include "game/lang/Game.h"

GAME_EVENT(ob_camera, Step, 0) {
  self[v::roomspeed_mod] = lerp(self[v::roomspeed_mod], 1, 0.6);
  line(2); self[v::btrueface_shake] = lerp(self[v::btrueface_shake], 0, 0.1);
  line(3); if (!instance_exists(ob_boss_true_face)) self[v::btrueface_shift] = lerp(self[v::btrueface_shift], 0, 0.1);
  line(4); if (instance_exists(ob_friendly_playerai)) self[v::target] = ob_friendly_playerai;
}
