// ob_energy_orb, Draw End: the black body and its glow sprite fading in; in
// the last 320 frames of stage 2 a heartbeat every 91 frames swells the orb
// and sends out a black shockwave (the third a growing disc).
#include "game/objects/ob_circle_explosion/SpringRing.h"

using namespace game::effects;

GAME_EVENT(ob_energy_orb, Draw, 73) {
  draw_set_alpha(1);
  line(2); draw_set_colour(0);
  line(3); DrawSpringRing(self);
  line(4); self[v::energy_img_spd] = lerp(self[v::energy_img_spd], 0.25, 0.05);
  line(5); self[v::energy_img] += self[v::energy_img_spd];
  line(6); {
    const Value scale = 1 + self[v::radius_add] / 100;
    DrawSpriteExtDirect(369, floor(self[v::energy_img]), self[v::x], self[v::y], scale, scale, 0, 16777215,
                        self[v::energy_img_spd] / 0.25);
  }
  line(8); if (global[v::dfx_timer] > global[v::dfx_time][2] - 320) {
    line(9); self[v::heartbeat] += 1;
    line(10); if (self[v::heartbeat] > 90 && self[v::heartbeat_num] <= 3) {
      line(11); self[v::heartbeat] = 0;
      line(12); self[v::heartbeat_num] += 1;
      line(13); self[v::in] = instance_create_depth(self[v::x], self[v::y], self[v::depth], ob_outline_explosion);
      line(14); self[v::in][v::col] = 0;
      const Value beat = self[v::heartbeat_num];
      line(15); if (beat == 3) {
        self[v::in][v::t] = 2;
        self[v::in][v::is_outline] = 0;
        self[v::radius_add] = 32;
      } else if (beat == 2) {
        self[v::in][v::t] = 0.3;
        self[v::radius_add] = 24;
      } else {
        self[v::in][v::t] = 0.2;
        self[v::radius_add] = 16;
      }
      line(25); global[v::rumbleHeartbeatT] = 0;
    }
  }
}
