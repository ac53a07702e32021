// ob_flash, Create: every flash shakes the camera and rumbles the pad a
// little; the creator may set brightness and blink_spd afterwards.
#include "game/lang/Game.h"

GAME_EVENT(ob_flash, Create, 0) {
  sc_camera_set_shake(3.75, 20);
  line(2); sc_gamepad_set_vibration(0.25, 0.25, 20);
  line(3); self[v::brightness] = 250;
  line(4); self[v::blink_spd] = 5;
}
