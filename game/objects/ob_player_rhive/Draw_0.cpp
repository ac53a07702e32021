// Trail and sprite, the fading launch flash (drawn level whatever the
// heading), the distance ring and the takeover's progress.
#include "game/objects/PlayerRockets.h"

GAME_EVENT(ob_player_rhive, Draw, 0) {
  weapons::DrawTinted([&] {
    line(2); draw_trail(self[v::trail_len], 2, -1, -1, 1, 1);
    line(3); draw_self();
  });
  line(4); draw_set_colour(255);
  draw_set_blend_mode(1);
  line(5); if (self[v::flare_alpha] > 0) {
    self[v::flare_alpha] -= 0.03;
    Value f = self[v::flare_alpha];
    DrawSpriteExtDirect(1278, 0, self[v::x], self[v::y], f * 0.8, f * 0.05, 0, 8388736, f * random_range(0.8, 1.2));
    DrawSpriteExtDirect(1278, 0, self[v::x], self[v::y], f * 0.4, f * 0.02, 0, 16777215, f * random_range(0.8, 1.2));
  }
  line(6); rockets::DrawDistanceRing(self);
  line(7); draw_set_blend_mode(0);
  draw_set_colour(16777215);
  line(8); rockets::DrawHackProgress(self);
}
